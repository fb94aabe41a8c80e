#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/canvas.h"
#include "graphics/line_points.h"

namespace ostov::graphics {

// A disc as drawDisc draws it on some canvas.
struct DiscShape {
    int32_t cx = 0, cy = 0;
    int32_t rx = 0, ry = 0;
};

// The first point of the line, from its middle outwards, where fits holds;
// the middle where it holds nowhere.
template <typename Fits>
GridPoint firstFittingPoint(const LinePoints& line, Fits fits) {
    for (uint32_t k = 0; k < line.count(); ++k) {
        const GridPoint point = line.fromMiddle(k);
        if (fits(point)) return point;
    }
    return line.fromMiddle(0);
}

// What a label of `length` characters centred on a point covers: its text's
// 8 x 8 cells and a pixel round them, bounds included.
struct LabelBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
LabelBox labelBox(int32_t x, int32_t y, std::size_t length);

// Whether the box holds none of the disc's pixels.
bool boxClearsDisc(const LabelBox& box, const DiscShape& disc);

// The centre of a label of `length` characters for the line: the first
// point of the line, from its middle outwards, whose box clears every disc;
// the middle where no point's box does.
GridPoint placeLineLabel(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::size_t length,
                         std::span<const DiscShape> discs);

// The box in boxColour, then the text on it in colour, both centred on (x, y).
void drawLineLabel(Canvas canvas, int32_t x, int32_t y, std::string_view text, uint8_t colour, uint8_t boxColour);

}  // namespace ostov::graphics
