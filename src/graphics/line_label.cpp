/*
 * Places and draws texts that have to keep clear of other shapes. A label's box, sized by its text
 * length and magnification, is tried at points along its line against the discs and earlier boxes,
 * and the first clear point is the result. Drawing there rebuilds the box, so both calls need the
 * same length and magnification. A caption's box comes from its margin and can then serve as an
 * obstacle.
 */
#include "graphics/line_label.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/font8x8.h"

namespace ostov::graphics {

LabelBox labelBox(int32_t x, int32_t y, std::size_t length, uint8_t m) {
    // Where drawText puts a text centred on the point, and m pixels more.
    const int32_t width = static_cast<int32_t>(length) * GlyphWidth * m;
    const int32_t height = GlyphHeight * m;
    // Two characters at x = 100 with m = 1: width 16, left 92, so the box spans 91..108.
    const int32_t left = x - width / 2;
    const int32_t top = y - height / 2;
    return {left - m, top - m, left + width - 1 + m, top + height - 1 + m};
}

bool boxesMeet(const LabelBox& a, const LabelBox& b) {
    // Bounds are inclusive: a right of 10 meets a left of 10, but not one of 11.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool boxClearsDisc(const LabelBox& box, const DiscShape& disc) {
    // The box's pixel nearest the centre on each axis is its nearest on the
    // disc too: a disc's rows narrow away from its centre.
    const int32_t x = std::clamp(disc.cx, box.left, box.right);
    const int32_t y = std::clamp(disc.cy, box.top, box.bottom);
    // A centre inside the box clamps to itself, which the disc holds, so that box is not clear.
    return !discHolds(disc.cx, disc.cy, disc.rx, disc.ry, x, y);
}

std::optional<GridPoint> placeLineLabel(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::size_t length, uint8_t m,
                                        LabelObstacles obstacles) {
    return firstFittingPoint(LinePoints(x1, y1, x2, y2), [&](GridPoint point) {
        const LabelBox box = labelBox(point.x, point.y, length, m);
        return std::all_of(obstacles.discs.begin(), obstacles.discs.end(),
                           [&](const DiscShape& disc) { return boxClearsDisc(box, disc); }) &&
               std::none_of(obstacles.boxes.begin(), obstacles.boxes.end(),
                            [&](const LabelBox& other) { return boxesMeet(box, other); });
    });
}

void drawLineLabel(Canvas canvas, int32_t x, int32_t y, std::string_view text, uint8_t colour, uint8_t boxColour,
                   uint8_t m) {
    const LabelBox box = labelBox(x, y, text.size(), m);
    // The box goes first, or it would cover the glyphs.
    for (int32_t row = box.top; row <= box.bottom; ++row) canvas.fillRow(row, box.left, box.right, boxColour);
    drawText(canvas, x, y, text, Justify::Centre, Justify::Centre, colour, m);
}

CaptionSpot captionSpot(const Caption& caption, Caption::Place place, int32_t edge, int32_t radius, uint16_t width,
                        uint16_t height) {
    // The margin: the rows between the picture's edge and the discs' reach.
    const int32_t first = place == Caption::Place::Top ? 0 : edge + radius + 1;
    const int32_t last = place == Caption::Place::Top ? edge - radius - 1 : height - 1;
    // Discs that reach the picture's edge leave 0 rows, and the text still gets magnification 1.
    const int32_t rows = std::max(last - first + 1, 0);
    CaptionSpot spot;
    // At the top with edge 60 and radius 20, rows 0..39 are free: 40 / 8 gives 5, and y is 20.
    spot.magnification = static_cast<uint8_t>(std::clamp(rows / GlyphHeight, 1, 255));
    spot.x = width / 2;
    spot.y = first + rows / 2;
    spot.box = labelBox(spot.x, spot.y, caption.textLength, spot.magnification);
    return spot;
}

}  // namespace ostov::graphics
