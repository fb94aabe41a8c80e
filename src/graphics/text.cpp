#include <cstdint>

#include "graphics/canvas.h"
#include "graphics/font8x8.h"

namespace ostov::graphics {
namespace {

// Where the text's first row or column goes, for its size along one axis.
int64_t startOf(int64_t at, int64_t size, Justify justify) {
    switch (justify) {
        case Justify::Centre: return at - size / 2;
        case Justify::End: return at - size;
        case Justify::Start: break;
    }
    return at;
}

void drawGlyph(Canvas canvas, int64_t left, int64_t top, const Glyph& rows, uint8_t colour) {
    for (uint8_t row = 0; row < GlyphHeight; ++row) {
        for (uint8_t column = 0; column < GlyphWidth; ++column) {
            if ((rows[row] & (0x80 >> column)) != 0) {
                canvas.set(static_cast<int32_t>(left + column), static_cast<int32_t>(top + row), colour);
            }
        }
    }
}

}  // namespace

void drawText(Canvas canvas, int32_t x, int32_t y, std::string_view text, Justify horizontal, Justify vertical,
              uint8_t colour) {
    const auto width = static_cast<int64_t>(text.size()) * GlyphWidth;
    const int64_t top = startOf(y, GlyphHeight, vertical);
    if (top + GlyphHeight <= 0 || top >= canvas.height) return;
    int64_t left = startOf(x, width, horizontal);
    for (const char ch : text) {
        if (left >= canvas.width) return;
        if (left + GlyphWidth > 0) drawGlyph(canvas, left, top, glyph(ch), colour);
        left += GlyphWidth;
    }
}

}  // namespace ostov::graphics
