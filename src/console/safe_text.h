#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ostov {

// How much of an outside text an error line shows.
inline constexpr std::size_t SafeTextLength = 40;

// Text from outside the program (a word of a file, a file's name) as it may
// be shown in an error line: at most SafeTextLength characters, then "…" if
// it was cut. Control bytes (0x00..0x1F, 0x7F), the control characters
// U+0080..U+009F and bytes that are not well-formed UTF-8 are written as
// \xHH, one per byte, each counting as one character, so that nothing of
// the text can act on the terminal; the bidirectional controls, which would
// reorder the line around them, as \uHHHH, one character each.
std::string safeText(std::string_view text);

// A file's name made safe as safeText makes a text, but never cut: the system
// keeps names short, and the end of a path is the part that tells most.
std::string safeName(std::string_view name);

}  // namespace ostov
