#include "terminal/handover.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <system_error>

#include "ansi/escape_sequences.h"
#include "console/program_stop.h"
#include "files/write_all.h"
#include "terminal/window_size.h"

namespace ostov::terminal {
namespace {

// A terminal that has hung up fails every write and every change of its
// modes with EIO: the run ends as a hang-up, whatever touched it first (a
// SIGCONT that comes with the SIGHUP, an echo on its way out).
void stopIfHungUp(const std::system_error& failure, bool isTerminal) {
    if (isTerminal && failure.code() == std::errc::io_error) throw ProgramStop(ExitCode::HangUp);
}

// The signals that end the run even while the output takes nothing.
std::optional<ExitCode> stopBy(int signal) {
    switch (signal) {
        case SIGINT: return ExitCode::Break;
        case SIGTERM: return ExitCode::Terminated;
        case SIGHUP: return ExitCode::HangUp;
        case SIGQUIT: return ExitCode::Quit;
        default: return std::nullopt;
    }
}

// The screen's descriptor non-blocking while this lives, so that a write
// waits for the output in poll, beside the signal pipe, and a deadline
// holds; as it was after.
class NonBlocking {
public:
    explicit NonBlocking(int fd) : fd_(fd), flags_(::fcntl(fd, F_GETFL)) {
        made_ = flags_ >= 0 && (flags_ & O_NONBLOCK) == 0 && ::fcntl(fd_, F_SETFL, flags_ | O_NONBLOCK) == 0;
    }
    ~NonBlocking() {
        if (made_) ::fcntl(fd_, F_SETFL, flags_);
    }
    NonBlocking(const NonBlocking&) = delete;
    NonBlocking& operator=(const NonBlocking&) = delete;

private:
    int fd_;
    int flags_;
    bool made_ = false;
};

}  // namespace

std::string handBackBytes() {
    std::string out;
    out += ansi::sequence::ResetAttributes;
    out += ansi::sequence::ShowCursor;
    return out;
}

std::string lastBytes(const images::StringCut& cut, std::string_view removal, std::string_view handBack) {
    std::string out = cut.ending();
    out += removal;
    out += handBack;
    return out;
}

Handover::Handover(int keyboardFd, int screenFd, std::string_view start, Typing typing)
    : screenFd_(screenFd),
      screenIsTerminal_(::isatty(screenFd) == 1),
      handBackBytes_(typing == Typing::Lines ? std::string() : handBackBytes()),
      keyboard_(keyboardFd, typing),
      crash_(keyboardFd, keyboard_.savedModes(), screenFd, handBackBytes_) {
    write(start);
}

ansi::TerminalSize Handover::windowSize() const { return terminal::windowSize(screenFd_); }

void Handover::write(std::string_view bytes) {
    const NonBlocking nonBlocking(screenFd_);
    files::writeAll(screenFd_, bytes, writing(), &stopWatch_);
}

void Handover::StopWatch::readable() {
    SignalPipe& signals = handover_.signals_;
    while (const auto signal = signals.takeCaught()) {
        if (const auto stop = stopBy(*signal)) {
            handover_.outputStalled_ = true;
            throw ProgramStop(*stop);
        }
        signals.keep(*signal);
    }
}

void Handover::send(std::string_view bytes) {
    // The terminal is the shell's again, or does not read.
    if (bytes.empty() || handedBack_ || outputStalled_) return;
    try {
        write(bytes);
    } catch (const std::system_error& failure) {
        stopIfHungUp(failure, screenIsTerminal_);
        throw;
    }
}

void Handover::setCrashRemoval(std::string_view removal) {
    std::string bytes(removal);
    bytes += handBackBytes_;
    crash_.setHandBack(bytes);
}

void Handover::suspend(std::string_view removal) {
    std::string out(removal);
    out += handBackBytes_;
    send(out);
    keyboard_.release();
    signals_.stopProcess();
    // SIGCONT repaints; raw again now in case the stop did not happen.
    retakeKeyboard();
}

void Handover::resume() { retakeKeyboard(); }

void Handover::retakeKeyboard() {
    try {
        keyboard_.retake();
    } catch (const std::system_error& failure) {
        stopIfHungUp(failure, keyboard_.isTerminal());
        throw;
    }
}

void Handover::handBack(std::string_view removal) noexcept {
    if (handedBack_) return;
    handedBack_ = true;
    const std::string out = lastBytes(cut_, removal, handBackBytes_);
    // No signal is answered any more: the limit alone ends the wait.
    const NonBlocking nonBlocking(screenFd_);
    files::writeEverything(screenFd_, out, files::WriteClock::now() + HandBackLimit);
}

}  // namespace ostov::terminal
