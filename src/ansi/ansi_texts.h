#pragma once

#include "console/text.h"

namespace ostov::ansi {

// The ansi floor's one text: what a terminal too small for the screen shows
// instead, %1 x %2 the size needed, %3 x %4 the terminal's.
inline constexpr Text TerminalTooSmall = "Увеличьте окно терминала до %1 x %2 (сейчас %3 x %4)";

}  // namespace ostov::ansi
