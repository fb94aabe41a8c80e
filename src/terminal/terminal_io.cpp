/*
 * Thin wrappers over single system calls on a descriptor, which turn the expected failures into a
 * default size or a result value.
 */
#include "terminal/terminal_io.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ostov::terminal {

void writeQuietly(int fd, std::string_view bytes) {
    [[maybe_unused]] const auto written = ::write(fd, bytes.data(), bytes.size());
}

ansi::TerminalSize terminalSize(int fd) {
    winsize size{};
    // A terminal may answer with zero columns or rows, which counts as not knowing; zero pixel
    // sizes are passed on as they are.
    if (::isatty(fd) != 1 || ::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        return ansi::TerminalSize{};
    }
    return ansi::TerminalSize{size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
}

ReadResult readSome(int fd, uint8_t* buffer, std::size_t capacity, std::size_t& length) {
    length = 0;
    const auto got = ::read(fd, buffer, capacity);
    if (got > 0) {
        length = static_cast<std::size_t>(got);
        return ReadResult::Bytes;
    }
    if (got == 0) return ReadResult::EndOfFile;
    // Neither is an error: no byte was taken, so the caller may simply try again.
    if (errno == EINTR || errno == EAGAIN) return ReadResult::Interrupted;
    if (errno == EIO) return ReadResult::HungUp;
    throw std::system_error(errno, std::generic_category(), "read from the keyboard");
}

}  // namespace ostov::terminal
