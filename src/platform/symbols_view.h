#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/picture.h"
#include "platform/terminal_colours.h"

namespace ostov::platform {

// The characters a picture is drawn with where the terminal shows no images:
// braille dots (2 x 4 to a cell) for the lines, or half blocks (1 x 2) for a
// console font that has no braille.
enum class SymbolSet : uint8_t { Braille, Blocks };

// The characters the picture is drawn with, besides the labels' own.
namespace symbol {
inline constexpr char32_t Blank = U' ';
inline constexpr char32_t BrailleBase = U'\u2800';  // plus the bits of the dots shown
inline constexpr char32_t UpperHalf = U'\u2580';
inline constexpr char32_t LowerHalf = U'\u2584';
inline constexpr char32_t FullBlock = U'\u2588';
}  // namespace symbol

// One cell of the picture: a character and its two palette colours.
struct SymbolCell {
    char32_t glyph = symbol::Blank;
    uint8_t foreground = 0;
    uint8_t background = 0;
    friend constexpr bool operator==(SymbolCell, SymbolCell) = default;
};

// The picture's calls drawn anew on columns x rows cells, row by row, the
// 640 x 480 mode stretched over them on each axis alone. A label wins over a
// disc and a disc over a line; a label that would run into an earlier one
// moves to the nearest cells where it reads on its own.
std::vector<SymbolCell> plotSymbols(const graphics::Picture& picture, uint16_t columns, uint16_t rows, SymbolSet set);

// The bytes that show the cells at the top left of the terminal: each row
// from its first column, colours sent only where they change and only where
// a character shows them, the attributes reset at the end.
std::string renderSymbols(const std::vector<SymbolCell>& cells, uint16_t columns, uint16_t rows, ColourMode mode);

}  // namespace ostov::platform
