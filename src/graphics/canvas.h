#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/picture.h"

namespace ostov::graphics {

// Pixels of colour indices, row by row, that the drawing routines write;
// whatever falls outside is clipped.
struct Canvas {
    std::span<uint8_t> pixels;
    uint16_t width = 0;
    uint16_t height = 0;

    void set(int32_t x, int32_t y, uint8_t colour) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<uint32_t>(y) * width + x] = colour;
    }

    // Pixels left..right of row y, both included.
    void fillRow(int64_t y, int64_t left, int64_t right, uint8_t colour) {
        if (y < 0 || y >= height) return;
        left = left < 0 ? 0 : left;
        right = right >= width ? width - 1 : right;
        if (left > right) return;
        uint8_t* row = pixels.data() + static_cast<uint32_t>(y) * width;
        std::fill(row + left, row + right + 1, colour);
    }
};

// A solid line 1 pixel wide with both end points; the line from A to B sets
// exactly the pixels of the line from B to A.
void drawLine(Canvas canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour);

// A filled ellipse with radii rx and ry: the outline in one colour, the
// interior in another (a disc when rx == ry).
void drawDisc(Canvas canvas, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t outline, uint8_t fill);

// Whether drawDisc with these centre and radii sets the pixel (x, y).
bool discHolds(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t x, int32_t y);

// Printable ASCII in the 8 x 8 font at size 1, placed on (x, y) as justified.
void drawText(Canvas canvas, int32_t x, int32_t y, std::string_view text, Justify horizontal, Justify vertical,
              uint8_t colour);

// The picture's calls drawn anew on a canvas of any size: coordinates and
// radii scaled by canvas.width / ModeWidth, lines 1 pixel wide, texts in the
// 8 x 8 font at size 1, and each line's label placed on its scaled line clear
// of the scaled discs before it. The canvas is filled with index 0 first. At
// 640 x 480 it gives the picture's own pixels.
void replay(const Picture& picture, Canvas canvas);

}  // namespace ostov::graphics
