/*
 * Thin wrappers over the descriptor calls that sort each errno into a retry, a result value or a
 * thrown std::system_error.
 */
#include "platform/terminal_io.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ostov::platform {

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = ::write(fd, bytes.data(), bytes.size());
        if (written >= 0) {
            // A write may take only part: if 4 of 10 bytes go out, the loop goes round with the
            // last 6.
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN) {
            // An output left non-blocking by someone else: wait until it takes more.
            pollfd writable{fd, POLLOUT, 0};
            ::poll(&writable, 1, -1);
            continue;
        }
        throw std::system_error(errno, std::generic_category(), "write to the terminal");
    }
}

// Makes one attempt and never throws; after an error or a short write the remaining bytes are
// dropped.
void writeQuietly(int fd, std::string_view bytes) {
    [[maybe_unused]] const auto written = ::write(fd, bytes.data(), bytes.size());
}

TerminalSize terminalSize(int fd) {
    winsize size{};
    // A terminal may report zero columns or rows, which counts as no answer; zero pixel sizes are
    // passed on.
    if (::isatty(fd) != 1 || ::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        return TerminalSize{};
    }
    return TerminalSize{size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
}

ReadResult readSome(int fd, uint8_t* buffer, std::size_t capacity, std::size_t& length) {
    length = 0;
    const auto got = ::read(fd, buffer, capacity);
    if (got > 0) {
        length = static_cast<std::size_t>(got);
        return ReadResult::Bytes;
    }
    // A capacity of 0 would also end up here, so callers need room for at least one byte.
    if (got == 0) return ReadResult::EndOfFile;
    if (errno == EINTR || errno == EAGAIN) return ReadResult::Interrupted;
    if (errno == EIO) return ReadResult::HungUp;
    throw std::system_error(errno, std::generic_category(), "read from the keyboard");
}

}  // namespace ostov::platform
