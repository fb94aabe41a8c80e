#pragma once

#include "ansi/terminal_size.h"

namespace ostov::terminal {

// The size of the terminal window on fd, as the kernel tells it; 80 x 25
// when fd is not a terminal or the kernel does not know.
ansi::TerminalSize windowSize(int fd);

}  // namespace ostov::terminal
