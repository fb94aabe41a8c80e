#pragma once

#include <signal.h>

#include <array>
#include <cstdint>
#include <optional>

namespace ostov::terminal {

// Catches the signals the terminal session answers (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH) and ignores SIGPIPE, so that a write
// to a closed pipe fails instead of killing the program. A caught signal
// only writes its number to a pipe, which the key wait polls. The destructor
// puts back the previous dispositions of the job-control signals and leaves
// the terminating ones and SIGPIPE ignored: the program is on its way out
// with its own exit code, which a late hang-up (the shell passing on SIGHUP
// after the terminal's read failed) must not turn into a death by signal.
// One instance at a time: a second one, while the first lives, throws
// std::logic_error.
class SignalPipe {
public:
    SignalPipe();
    ~SignalPipe();
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    // Readable when a signal has been caught.
    int fd() const { return readFd_; }

    // The next signal caught, without waiting.
    std::optional<int> take();

    // Stops the process as an uncaught SIGTSTP would; returns once continued.
    void stopProcess();

private:
    void restore();

    // What becomes of a signal's disposition once the pipe has gone.
    enum class Afterwards : uint8_t { StaysIgnored, Restored };
    struct Caught {
        int number;
        Afterwards afterwards;
    };
    static constexpr std::array<Caught, 8> Signals = {{
        {SIGINT, Afterwards::StaysIgnored},
        {SIGTERM, Afterwards::StaysIgnored},
        {SIGHUP, Afterwards::StaysIgnored},
        {SIGQUIT, Afterwards::StaysIgnored},
        {SIGPIPE, Afterwards::StaysIgnored},
        {SIGTSTP, Afterwards::Restored},
        {SIGCONT, Afterwards::Restored},
        {SIGWINCH, Afterwards::Restored},
    }};

    int readFd_ = -1;
    int writeFd_ = -1;
    std::array<struct sigaction, Signals.size()> previous_{};
    std::size_t installed_ = 0;
};

}  // namespace ostov::terminal
