/*
 * Carries signals from the handler to ordinary code: noteSignal writes each number as one byte
 * into a non-blocking pipe, and take returns them one by one. Signals put aside with keep come out
 * before those in the pipe. The constructor counts its installed handlers in installed_, and
 * restore undoes that many before closing the pipe.
 */
#include "terminal/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <stdexcept>
#include <system_error>

#include "terminal/terminal_texts.h"

namespace ostov::terminal {
namespace {

volatile std::sig_atomic_t signalWriteFd = -1;

extern "C" void noteSignal(int signal) {
    // The handler may interrupt code that is about to read errno after a failed call, so its own
    // write must leave no trace there.
    const int savedErrno = errno;
    const auto number = static_cast<uint8_t>(signal);
    // A full pipe already holds enough to wake the key wait.
    [[maybe_unused]] const auto written = ::write(signalWriteFd, &number, 1);
    errno = savedErrno;
}

}  // namespace

SignalPipe::SignalPipe() {
    // The handler knows one pipe: a second instance would quietly take the
    // signals from the first, and its destructor would leave none caught.
    if (signalWriteFd != -1) throw std::logic_error("a second SignalPipe while one is alive");
    int fds[2];
    // Non-blocking at both ends: the handler cannot hang on a full pipe, and takeCaught can tell
    // that it is empty.
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
    readFd_ = fds[0];
    writeFd_ = fds[1];
    // Set before any handler is installed, so the first signal already finds the pipe.
    signalWriteFd = writeFd_;

    for (const Caught& caught : Signals) {
        const int signal = caught.number;
        struct sigaction action {};
        action.sa_handler = signal == SIGPIPE ? SIG_IGN : noteSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        if (::sigaction(signal, &action, &previous_[installed_]) != 0) {
            const int error = errno;
            // The destructor does not run when a constructor throws. installed_ counts only
            // successes, so a failure at the third signal undoes the first two. errno is saved
            // first, as these calls may change it.
            restore();
            throw std::system_error(error, std::generic_category(), "sigaction");
        }
        ++installed_;
    }
}

SignalPipe::~SignalPipe() { restore(); }

void SignalPipe::restore() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // The handlers go before the descriptors close; otherwise a late signal could write to a
    // closed or reused one.
    while (installed_ > 0) {
        --installed_;
        const Caught& caught = Signals[installed_];
        const struct sigaction& next = caught.afterwards == Afterwards::StaysIgnored ? ignore : previous_[installed_];
        ::sigaction(caught.number, &next, nullptr);
    }
    signalWriteFd = -1;
    if (writeFd_ >= 0) ::close(writeFd_);
    if (readFd_ >= 0) ::close(readFd_);
    writeFd_ = readFd_ = -1;
}

std::optional<int> SignalPipe::take() {
    if (keptCount_ > 0) {
        const int signal = kept_[0];
        // Moves the rest down one place, so the oldest kept signal comes first.
        std::copy(kept_.begin() + 1, kept_.begin() + static_cast<std::ptrdiff_t>(keptCount_), kept_.begin());
        --keptCount_;
        return signal;
    }
    return takeCaught();
}

void SignalPipe::keep(int signal) {
    const auto end = kept_.begin() + static_cast<std::ptrdiff_t>(keptCount_);
    // A signal already kept is not added again: two SIGWINCH leave one.
    if (std::find(kept_.begin(), end, signal) != end || keptCount_ == kept_.size()) return;
    kept_[keptCount_++] = static_cast<uint8_t>(signal);
}

std::optional<int> SignalPipe::takeCaught() {
    for (;;) {
        uint8_t number = 0;
        const auto got = ::read(readFd_, &number, 1);
        if (got == 1) return number;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno != EAGAIN)
            throw std::system_error(errno, std::generic_category(), std::string(ReadingSignalPipe));
        return std::nullopt;
    }
}

void SignalPipe::stopProcess() {
    // With our handler in place SIGTSTP would only be noted, so the default action is put in for
    // the raise, which returns once the process is continued.
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction ours {};
    ::sigaction(SIGTSTP, &stop, &ours);
    ::raise(SIGTSTP);
    ::sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace ostov::terminal
