#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <stdexcept>

#include "terminal/crash_guard.h"

namespace ostov::terminal {
namespace {

// The crash handler knows one set of modes and one buffer: a second guard while the first lives would take
// them over, and its end would leave the first one's terminal unguarded. Once the first has gone, another may
// come.
TEST(CrashGuard, OneAtATime) {
    {
        const CrashGuard first(-1, nullptr, -1, "first");
        EXPECT_THROW(CrashGuard(-1, nullptr, -1, "second"), std::logic_error);
    }
    EXPECT_NO_THROW(CrashGuard(-1, nullptr, -1, "next"));
}

sighandler_t handlerOf(int signal) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

// While the guard lives it answers the signals that would end the program, but not one the program was started
// ignoring; afterwards each has its handler from before again.
TEST(CrashGuard, TakesTheSignalsThatEndTheProgramAndGivesThemBack) {
    const sighandler_t ours = [](int) {};
    const int signals[] = {SIGSEGV, SIGUSR2, SIGRTMAX};
    for (const int signal : signals) ::signal(signal, ours);
    ::signal(SIGUSR1, SIG_IGN);
    {
        const CrashGuard guard(-1, nullptr, -1, "");
        for (const int signal : signals) EXPECT_NE(handlerOf(signal), ours) << strsignal(signal);
        EXPECT_EQ(handlerOf(SIGUSR1), SIG_IGN);
    }
    for (const int signal : signals) EXPECT_EQ(handlerOf(signal), ours) << strsignal(signal);
    EXPECT_EQ(handlerOf(SIGUSR1), SIG_IGN);
    for (const int signal : {SIGSEGV, SIGUSR1, SIGUSR2, SIGRTMAX}) ::signal(signal, SIG_DFL);
}

}  // namespace
}  // namespace ostov::terminal
