#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <span>
#include <string_view>

#include "console/program_stop.h"
#include "graphics/drawing.h"

namespace ostov::graphics {

// Pixels of colour indices, row by row, that the drawing routines write;
// whatever falls outside is clipped.
struct Canvas {
    std::span<uint8_t> pixels;
    uint16_t width = 0;
    uint16_t height = 0;

    // A pixel known to be on the canvas.
    uint8_t& at(int32_t x, int32_t y) {
        assert(x >= 0 && y >= 0 && x < width && y < height);
        return pixels[static_cast<uint32_t>(y) * width + static_cast<uint32_t>(x)];
    }

    void set(int32_t x, int32_t y, uint8_t colour) {
        if (x >= 0 && y >= 0 && x < width && y < height) at(x, y) = colour;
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

// A line with both end points; the line from A to B sets exactly the
// pixels of the line from B to A. A line `width` pixels wide has that many
// pixels across its major axis at each step of it, the 1-pixel line among
// them (the extra ones below and right of it first), so it has no gaps. A
// dash above 0 draws it in dashes and gaps about that long along it, whole
// steps of it (LinePoints::dashSteps) from its end with the lower
// coordinate on its longer axis, so the same both ways too.
void drawLine(Canvas canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour, uint16_t width = 1,
              uint16_t dash = 0);

// A filled ellipse with radii rx and ry: the outline in one colour, the
// interior in another (a disc when rx == ry).
void drawDisc(Canvas canvas, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t outline, uint8_t fill);

// The largest radius drawDisc draws; a larger one is drawn as this.
inline constexpr int32_t MaxDiscRadius = 16384;

// Whether drawDisc with these centre and radii sets the pixel (x, y).
bool discHolds(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t x, int32_t y);

// The largest |x - cx| that drawDisc sets on the row cy + dy, or -1 where it
// sets none; it never grows as |dy| does.
int64_t discHalfWidth(int32_t rx, int32_t ry, int64_t dy);

// Where a text's first column (or row) goes, for its size along that axis.
int64_t textStart(int64_t at, int64_t size, Justify justify);

// Code page 866 text in the 8 x 8 font, each font pixel a square of
// magnification x magnification pixels, placed on (x, y) as justified.
void drawText(Canvas canvas, int32_t x, int32_t y, std::string_view text, Justify horizontal, Justify vertical,
              uint8_t colour, uint8_t magnification = 1);

// The drawing's captions and calls drawn on a canvas of any size, as
// ViewScale scales them (lines and the font m times as large), each line's
// label placed on its scaled line clear of the scaled discs and m pixels
// clear of the captions and the labels before it, or left out. The canvas is filled with index 0
// first. At 640 x 480 it gives the pixels of the calls as they were made.
// check is asked every few calls.
void replay(const Drawing& drawing, Canvas canvas, const StopCheck& check = {});

}  // namespace ostov::graphics
