#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ansi/terminal_size.h"

namespace ostov::terminal {

// One attempt, no report: for the way out, when nothing can be done anyway.
void writeQuietly(int fd, std::string_view bytes);

// The size of the terminal on fd; 80 x 25 when it is not a terminal or
// does not tell.
ansi::TerminalSize terminalSize(int fd);

enum class ReadResult : uint8_t { Bytes, EndOfFile, HungUp, Interrupted };

// One read(); length receives the count. Throws std::system_error on a
// failure other than the terminal hanging up.
ReadResult readSome(int fd, uint8_t* buffer, std::size_t capacity, std::size_t& length);

}  // namespace ostov::terminal
