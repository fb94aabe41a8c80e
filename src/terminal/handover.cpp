#include "terminal/handover.h"

#include <fcntl.h>
#include <unistd.h>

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

}  // namespace

std::string handBackBytes() {
    std::string out;
    out += ansi::sequence::ResetAttributes;
    out += ansi::sequence::ShowCursor;
    return out;
}

Handover::Handover(int keyboardFd, int screenFd, std::string_view start)
    : screenFd_(screenFd),
      screenIsTerminal_(::isatty(screenFd) == 1),
      keyboard_(keyboardFd),
      crash_(keyboardFd, keyboard_.savedModes(), screenFd, handBackBytes()) {
    files::writeAll(screenFd_, start, writing());
}

ansi::TerminalSize Handover::windowSize() const { return terminal::windowSize(screenFd_); }

void Handover::send(std::string_view bytes) {
    // The terminal is the shell's again.
    if (bytes.empty() || handedBack_) return;
    try {
        files::writeAll(screenFd_, bytes, writing());
    } catch (const std::system_error& failure) {
        stopIfHungUp(failure, screenIsTerminal_);
        throw;
    }
}

void Handover::setCrashRemoval(std::string_view removal) {
    std::string bytes(removal);
    bytes += handBackBytes();
    crash_.setHandBack(bytes);
}

void Handover::suspend(std::string_view removal) {
    std::string out(removal);
    out += handBackBytes();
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
    std::string out(removal);
    out += handBackBytes();
    // A blocking descriptor would hold the exit for as long as the terminal
    // does not read: non-blocking for these bytes, so that the deadline holds.
    const int flags = ::fcntl(screenFd_, F_GETFL);
    const bool madeNonBlocking =
        flags >= 0 && (flags & O_NONBLOCK) == 0 && ::fcntl(screenFd_, F_SETFL, flags | O_NONBLOCK) == 0;
    files::writeEverything(screenFd_, out, files::WriteClock::now() + HandBackLimit);
    if (madeNonBlocking) ::fcntl(screenFd_, F_SETFL, flags);
}

}  // namespace ostov::terminal
