/*
 * Asks the kernel for a window's size in cells and pixels.
 */
#include "terminal/window_size.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace ostov::terminal {

ansi::TerminalSize windowSize(int fd) {
    winsize size{};
    // The call can succeed with 0 columns or rows, which counts as unknown.
    if (::isatty(fd) != 1 || ::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        return ansi::TerminalSize{};
    }
    return ansi::TerminalSize{size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
}

}  // namespace ostov::terminal
