#pragma once

#include <termios.h>

#include <string_view>

namespace ostov::terminal {

// Gives the terminal back when the program crashes (SIGSEGV, SIGABRT,
// SIGBUS, SIGFPE, SIGILL) or gets any other signal that it does not answer
// and whose default ends it (SIGUSR1, SIGALRM, SIGXCPU, SIGSYS, SIGTRAP, the
// real-time signals and the like; a signal ignored from the start stays
// ignored): the handler restores the saved keyboard modes, writes one
// prebuilt buffer (colours reset, cursor shown, a picture removed), and
// raises the signal again with its default action, so that the exit status
// and any core dump stay true. The destructor gives the handlers back in the
// reverse of the order they were taken. One instance at a time: a second
// one, while the first lives, throws std::logic_error.
class CrashGuard {
public:
    static constexpr std::size_t Capacity = 256;

    // modes: what the keyboard terminal on keyboardFd had before it was made
    // raw; nullptr when it is not a terminal.
    CrashGuard(int keyboardFd, const termios* modes, int screenFd, std::string_view handBack);
    ~CrashGuard();
    CrashGuard(const CrashGuard&) = delete;
    CrashGuard& operator=(const CrashGuard&) = delete;

    // The bytes a crash writes from now on (at most Capacity).
    void setHandBack(std::string_view bytes);
};

}  // namespace ostov::terminal
