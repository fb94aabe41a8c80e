#include "graphics/line_label.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/font8x8.h"

namespace ostov::graphics {

LabelBox labelBox(int32_t x, int32_t y, std::size_t length, uint8_t m) {
    // Where drawText puts a text centred on the point, and m pixels more.
    const int32_t width = static_cast<int32_t>(length) * GlyphWidth * m;
    const int32_t height = GlyphHeight * m;
    const int32_t left = x - width / 2;
    const int32_t top = y - height / 2;
    return {left - m, top - m, left + width - 1 + m, top + height - 1 + m};
}

bool boxesMeet(const LabelBox& a, const LabelBox& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool boxClearsDisc(const LabelBox& box, const DiscShape& disc) {
    // The box's pixel nearest the centre on each axis is its nearest on the
    // disc too: a disc's rows narrow away from its centre.
    const int32_t x = std::clamp(disc.cx, box.left, box.right);
    const int32_t y = std::clamp(disc.cy, box.top, box.bottom);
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
    for (int32_t row = box.top; row <= box.bottom; ++row) canvas.fillRow(row, box.left, box.right, boxColour);
    drawText(canvas, x, y, text, Justify::Centre, Justify::Centre, colour, m);
}

namespace {

std::optional<LegendSpot> placeLegendMagnified(const Legend& legend, uint8_t m, uint16_t width, uint16_t height,
                                               LabelObstacles obstacles) {
    const uint8_t rows = std::min(legend.rowCount, Legend::RowCapacity);
    uint8_t longest = 0;
    for (uint8_t i = 0; i < rows; ++i) longest = std::max(longest, legend.rows[i].textLength);
    // A stroke two characters long and half a character from its text; a row
    // a quarter of a character from the next.
    const int32_t glyph = GlyphWidth * m;
    const int32_t strokeLength = 2 * glyph, strokeGap = glyph / 2, rowGap = 2 * m;
    const int32_t contentWidth = strokeLength + strokeGap + longest * glyph;
    const int32_t contentHeight = rows * (glyph + rowGap) - rowGap;
    const int32_t boxWidth = contentWidth + 2 * m, boxHeight = contentHeight + 2 * m;

    const auto meets = [&](const LabelBox& box) {
        return std::any_of(obstacles.boxes.begin(), obstacles.boxes.end(),
                           [&](const LabelBox& other) { return boxesMeet(box, other); });
    };
    const auto free = [&](const LabelBox& box) {
        return std::all_of(obstacles.discs.begin(), obstacles.discs.end(),
                           [&](const DiscShape& disc) { return boxClearsDisc(box, disc); }) &&
               !meets(box);
    };
    for (const bool bottom : {false, true}) {
        for (const bool right : {false, true}) {
            LabelBox box;
            box.left = right ? width - 1 - m - (boxWidth - 1) : m;
            box.right = box.left + boxWidth - 1;
            box.top = bottom ? height - 1 - m - (boxHeight - 1) : m;
            box.bottom = box.top + boxHeight - 1;
            // Past every box it meets at the edge, as far as they reach.
            for (bool moved = true; moved;) {
                moved = false;
                for (const LabelBox& other : obstacles.boxes) {
                    if (!boxesMeet(box, other)) continue;
                    const int32_t shift = bottom ? other.top - 1 - box.bottom : other.bottom + 1 - box.top;
                    box.top += shift;
                    box.bottom += shift;
                    moved = true;
                }
            }
            if (box.left < 0 || box.top < 0 || box.right >= width || box.bottom >= height || !free(box)) continue;
            LegendSpot spot;
            spot.box = box;
            spot.strokeLeft = box.left + m;
            spot.strokeRight = spot.strokeLeft + strokeLength - 1;
            spot.textLeft = spot.strokeRight + 1 + strokeGap;
            spot.firstRowY = box.top + m + glyph / 2;
            spot.rowPitch = glyph + rowGap;
            spot.magnification = m;
            return spot;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<LegendSpot> placeLegend(const Legend& legend, uint8_t m, uint16_t width, uint16_t height,
                                      LabelObstacles obstacles) {
    if (legend.rowCount == 0) return std::nullopt;
    for (uint8_t magnification = std::max<uint8_t>(m, 1); magnification >= 1; --magnification) {
        if (auto spot = placeLegendMagnified(legend, magnification, width, height, obstacles)) return spot;
    }
    return std::nullopt;
}

CaptionSpot captionSpot(const Caption& caption, Caption::Place place, int32_t edge, int32_t radius, uint16_t width,
                        uint16_t height) {
    // The margin: the rows between the picture's edge and the discs' reach.
    const int32_t first = place == Caption::Place::Top ? 0 : edge + radius + 1;
    const int32_t last = place == Caption::Place::Top ? edge - radius - 1 : height - 1;
    const int32_t rows = std::max(last - first + 1, 0);
    CaptionSpot spot;
    spot.magnification = static_cast<uint8_t>(std::clamp(rows / GlyphHeight, 1, 255));
    spot.x = width / 2;
    spot.y = first + rows / 2;
    spot.box = labelBox(spot.x, spot.y, caption.textLength, spot.magnification);
    return spot;
}

}  // namespace ostov::graphics
