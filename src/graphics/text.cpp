/*
 * Draws a line of text in a bitmap font magnified m times. textStart turns the justified point
 * into the top-left corner, then drawText walks the characters from left to right and drawGlyph
 * paints the set bits of each, leaving the pixels under unset bits as they were.
 */
#include <algorithm>
#include <cstdint>

#include "graphics/canvas.h"
#include "graphics/font8x8.h"

namespace ostov::graphics {

// For a size of 24 at 100, Start gives 100, Centre 88 and End 76.
int64_t textStart(int64_t at, int64_t size, Justify justify) {
    switch (justify) {
        case Justify::Centre: return at - size / 2;
        case Justify::End: return at - size;
        case Justify::Start: break;
    }
    return at;
}

namespace {

// The high bit of a row is its leftmost pixel; a set bit becomes a square of m x m pixels.
void drawGlyph(Canvas canvas, int64_t left, int64_t top, const Glyph& rows, uint8_t colour, uint8_t m) {
    for (uint8_t row = 0; row < GlyphHeight; ++row) {
        for (uint8_t column = 0; column < GlyphWidth; ++column) {
            if ((rows[row] & (0x80 >> column)) == 0) continue;
            if (m == 1) {
                canvas.set(static_cast<int32_t>(left + column), static_cast<int32_t>(top + row), colour);
                continue;
            }
            const int64_t x = left + int64_t{column} * m;
            for (int64_t y = top + int64_t{row} * m; y < top + int64_t{row + 1} * m; ++y) {
                canvas.fillRow(y, x, x + m - 1, colour);
            }
        }
    }
}

}  // namespace

void drawText(Canvas canvas, int32_t x, int32_t y, std::string_view text, Justify horizontal, Justify vertical,
              uint8_t colour, uint8_t magnification) {
    const uint8_t m = std::max<uint8_t>(magnification, 1);
    const int64_t cellWidth = int64_t{GlyphWidth} * m;
    const int64_t cellHeight = int64_t{GlyphHeight} * m;
    const auto width = static_cast<int64_t>(text.size()) * cellWidth;
    const int64_t top = textStart(y, cellHeight, vertical);
    if (top + cellHeight <= 0 || top >= canvas.height) return;
    int64_t left = textStart(x, width, horizontal);
    for (const char ch : text) {
        // Later cells lie further right still, so the text ends here, while a cell off the left
        // edge is only skipped.
        if (left >= canvas.width) return;
        if (left + cellWidth > 0) drawGlyph(canvas, left, top, glyph(ch), colour, m);
        left += cellWidth;
    }
}

}  // namespace ostov::graphics
