#pragma once

#include <cstdint>

namespace ostov::images {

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

}  // namespace ostov::images
