/*
 * Implements the key wait's source with the system's poll, read and tcflush, turning their results
 * into Ready and ReadResult values and throwing on failures it has no value for.
 */
#include "terminal/polled_keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "terminal/terminal_texts.h"

namespace ostov::terminal {

KeySource::Ready PolledKeyboard::poll(std::optional<WaitClock::duration> timeout, Watch watch) {
    using namespace std::chrono;
    // ::poll skips a negative descriptor and leaves its revents zero, so KeysOnly needs no shorter
    // array.
    std::array<pollfd, 2> fds{{{fd_, POLLIN, 0}, {watch == Watch::KeysAndSignals ? signals_.fd() : -1, POLLIN, 0}}};
    // Signals kept while a write waited are here already.
    const bool kept = watch == Watch::KeysAndSignals && signals_.holdsKept();
    // A kept signal is no longer in the pipe and could not wake ::poll.
    if (kept) timeout = WaitClock::duration::zero();
    int milliseconds = -1;
    if (timeout) {
        // Rounded up, as 0.4 ms cut to 0 would make the caller spin until its time came. A
        // negative value would mean no limit.
        milliseconds = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(
            ceil<std::chrono::milliseconds>(*timeout).count(), 0, INT32_MAX));
    }
    const int ready = ::poll(fds.data(), fds.size(), milliseconds);
    if (ready < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");
    if (ready <= 0) return {false, kept};
    // Any event counts, not just POLLIN: after a hang-up or error the read finds out which it was.
    return {fds[0].revents != 0, kept || fds[1].revents != 0};
}

ReadResult PolledKeyboard::read(std::span<uint8_t> buffer, std::size_t& length) {
    length = 0;
    const auto got = ::read(fd_, buffer.data(), buffer.size());
    if (got > 0) {
        length = static_cast<std::size_t>(got);
        return ReadResult::Bytes;
    }
    // A raw terminal reads nothing only once it has hung up; a pipe or file,
    // or Ctrl+D at a terminal's line, has ended.
    if (got == 0) return isTerminal_ && typing_ == Typing::Keys ? ReadResult::HungUp : ReadResult::Ended;
    if (errno == EINTR || errno == EAGAIN) return ReadResult::Nothing;
    if (errno == EIO && isTerminal_) return ReadResult::HungUp;
    throw std::system_error(errno, std::generic_category(), std::string(ReadingKeyboard));
}

void PolledKeyboard::discardInput() {
    if (isTerminal_) ::tcflush(fd_, TCIFLUSH);
}

}  // namespace ostov::terminal
