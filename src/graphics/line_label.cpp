#include "graphics/line_label.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/font8x8.h"

namespace ostov::graphics {

LinePoints::LinePoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const auto dx = static_cast<uint64_t>(std::llabs(int64_t{x2} - x1));
    const auto dy = static_cast<uint64_t>(std::llabs(int64_t{y2} - y1));
    // The same choices as drawLine: x leads on a tie, the walk starts at the lower end.
    xMajor_ = dx >= dy;
    if (xMajor_ ? x1 > x2 : y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    majorStart_ = xMajor_ ? x1 : y1;
    minorStart_ = xMajor_ ? y1 : x1;
    minorStep_ = (xMajor_ ? y2 >= y1 : x2 >= x1) ? 1 : -1;
    majorSpan_ = xMajor_ ? dx : dy;
    minorSpan_ = xMajor_ ? dy : dx;
}

GridPoint LinePoints::operator[](uint32_t i) const {
    // The ideal minor offset rounded to nearest, a tie to the larger: drawLine's rounding.
    const uint64_t offset = majorSpan_ == 0 ? 0 : (2 * uint64_t{i} * minorSpan_ + majorSpan_) / (2 * majorSpan_);
    const int32_t major = majorStart_ + static_cast<int32_t>(i);
    const int32_t minor = minorStart_ + minorStep_ * static_cast<int32_t>(offset);
    return xMajor_ ? GridPoint{major, minor} : GridPoint{minor, major};
}

GridPoint LinePoints::fromMiddle(uint32_t k) const {
    const uint32_t middle = (count() - 1) / 2;
    // Below the middle there are as many points as above it, or one fewer.
    if (k > 2 * middle) return (*this)[middle + (k - middle)];
    if (k % 2 == 1) return (*this)[middle - (k + 1) / 2];
    return (*this)[middle + k / 2];
}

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
    for (int32_t row = std::max(box.top, 0); row <= std::min<int32_t>(box.bottom, canvas.height - 1); ++row) {
        for (int32_t column = std::max(box.left, 0); column <= std::min<int32_t>(box.right, canvas.width - 1);
             ++column) {
            canvas.pixels[static_cast<uint32_t>(row) * canvas.width + static_cast<uint32_t>(column)] = boxColour;
        }
    }
    drawText(canvas, x, y, text, Justify::Centre, Justify::Centre, colour);
}

}  // namespace ostov::graphics
