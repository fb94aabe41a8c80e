#pragma once

#include <array>
#include <cstdint>

namespace ostov::graphics {

inline constexpr uint8_t GlyphWidth = 8;
inline constexpr uint8_t GlyphHeight = 8;

// One character of the 8 x 8 font: a byte per row from the top, bit 7 the
// leftmost column. Ink lies in columns 2..6 and, for capitals and digits,
// rows 1..7 (baseline row 7); g, j, p, q and y lift their bodies a row to
// keep their tails in the cell. A digit's ink is centred on column 4, row 4,
// so a number placed Centre/Centre has its ink centred on the point.
using Glyph = std::array<uint8_t, GlyphHeight>;

// The glyph of a byte of code page 866: printable ASCII (0x20..0x7E), the
// Cyrillic letters and the box rule (0xC4); any other byte is a blank.
const Glyph& glyph(char ch);

}  // namespace ostov::graphics
