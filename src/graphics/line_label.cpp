#include "graphics/line_label.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/font8x8.h"

namespace ostov::graphics {

LabelBox labelBox(int32_t x, int32_t y, std::size_t length) {
    // Where drawText puts a text centred on the point, and a pixel more.
    const auto width = static_cast<int32_t>(length) * GlyphWidth;
    const int32_t left = x - width / 2;
    const int32_t top = y - GlyphHeight / 2;
    return {left - 1, top - 1, left + width, top + GlyphHeight};
}

bool boxClearsDisc(const LabelBox& box, const DiscShape& disc) {
    // The box's pixel nearest the centre on each axis is its nearest on the
    // disc too: a disc's rows narrow away from its centre.
    const int32_t x = std::clamp(disc.cx, box.left, box.right);
    const int32_t y = std::clamp(disc.cy, box.top, box.bottom);
    return !discHolds(disc.cx, disc.cy, disc.rx, disc.ry, x, y);
}

GridPoint placeLineLabel(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::size_t length,
                         std::span<const DiscShape> discs) {
    return firstFittingPoint(LinePoints(x1, y1, x2, y2), [&](GridPoint point) {
        const LabelBox box = labelBox(point.x, point.y, length);
        return std::all_of(discs.begin(), discs.end(), [&](const DiscShape& disc) { return boxClearsDisc(box, disc); });
    });
}

void drawLineLabel(Canvas canvas, int32_t x, int32_t y, std::string_view text, uint8_t colour, uint8_t boxColour) {
    const LabelBox box = labelBox(x, y, text.size());
    for (int32_t row = box.top; row <= box.bottom; ++row) canvas.fillRow(row, box.left, box.right, boxColour);
    drawText(canvas, x, y, text, Justify::Centre, Justify::Centre, colour);
}

}  // namespace ostov::graphics
