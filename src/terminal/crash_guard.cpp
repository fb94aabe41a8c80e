#include "terminal/crash_guard.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace ostov::terminal {
namespace {

// Every signal whose default ends the process and that nothing else answers: the crashes, then those a user,
// a timer, a limit or a filter may send. SIGINT, SIGTERM, SIGHUP and SIGQUIT are the signal pipe's stops;
// SIGPIPE and SIGXFSZ stay ignored, so that a write fails instead. The real-time ones are added at run time.
constexpr std::array FixedSignals = {SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,    SIGILL,  SIGTRAP, SIGSYS, SIGXCPU,
                                     SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR, SIGSTKFLT};

// Two buffers, so that the handler always reads a whole one while the other
// is being filled.
struct HandBack {
    std::array<char, CrashGuard::Capacity> bytes{};
    std::size_t length = 0;
};

std::array<HandBack, 2> handBacks;
std::atomic<int> currentHandBack{0};
int keyboard = -1;
int screen = -1;
bool haveModes = false;
termios savedModes{};
// The signals guarded, in the order they were taken, and what each had before.
std::array<int, NSIG> guarded{};
std::size_t guardedCount = 0;
std::array<struct sigaction, NSIG> previous{};
bool guardLive = false;

extern "C" void giveBackAndCrash(int signal) {
    if (haveModes) ::tcsetattr(keyboard, TCSANOW, &savedModes);
    const HandBack& out = handBacks[currentHandBack.load()];
    [[maybe_unused]] const auto written = ::write(screen, out.bytes.data(), out.length);
    // SA_RESETHAND has put back the default action; a fault raised by the
    // hardware would come again on return, but one sent by kill would not.
    ::raise(signal);
}

void giveBackHandlers() {
    while (guardedCount > 0) {
        const int signal = guarded[--guardedCount];
        ::sigaction(signal, &previous[static_cast<std::size_t>(signal)], nullptr);
    }
}

// Takes signal over unless it was ignored: what the program was started with ignoring, it does not die of.
// A real-time signal that the system keeps for itself (a debugger or a checker may) is left to it.
void guard(int signal, const sigset_t& others) {
    struct sigaction& before = previous[static_cast<std::size_t>(signal)];
    const bool realTime = signal >= SIGRTMIN;
    if (::sigaction(signal, nullptr, &before) != 0) {
        if (realTime) return;
        throw std::system_error(errno, std::generic_category(), "sigaction");
    }
    if (before.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = giveBackAndCrash;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    // One handler writes at a time; its own signal, raised again, must come through.
    action.sa_mask = others;
    sigdelset(&action.sa_mask, signal);
    if (::sigaction(signal, &action, nullptr) != 0) {
        if (realTime) return;
        throw std::system_error(errno, std::generic_category(), "sigaction");
    }
    guarded[guardedCount++] = signal;
}

}  // namespace

CrashGuard::CrashGuard(int keyboardFd, const termios* modes, int screenFd, std::string_view handBack) {
    // The handler knows one set of modes and one buffer: a second guard would
    // quietly take them over, and its destructor would leave no signal guarded.
    if (guardLive) throw std::logic_error("a second CrashGuard while one is alive");
    keyboard = keyboardFd;
    screen = screenFd;
    haveModes = modes != nullptr;
    if (modes != nullptr) savedModes = *modes;
    setHandBack(handBack);
    sigset_t all;
    sigemptyset(&all);
    for (const int signal : FixedSignals) sigaddset(&all, signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&all, signal);
    try {
        for (const int signal : FixedSignals) guard(signal, all);
        for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) guard(signal, all);
    } catch (...) {
        giveBackHandlers();
        throw;
    }
    guardLive = true;
}

CrashGuard::~CrashGuard() {
    giveBackHandlers();
    haveModes = false;
    guardLive = false;
}

void CrashGuard::setHandBack(std::string_view bytes) {
    const int next = 1 - currentHandBack.load();
    HandBack& out = handBacks[next];
    out.length = std::min(bytes.size(), out.bytes.size());
    std::copy_n(bytes.data(), out.length, out.bytes.data());
    currentHandBack.store(next);
}

}  // namespace ostov::terminal
