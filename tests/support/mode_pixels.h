#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/drawing.h"

namespace ostov::testing {

// A drawing replayed at the mode's 640 x 480: the pixels of its saved PNG.
struct ModePixels {
    explicit ModePixels(const graphics::Drawing& drawing);

    uint8_t pixel(int32_t x, int32_t y) const {
        return pixels[static_cast<std::size_t>(y) * graphics::ModeWidth + static_cast<std::size_t>(x)];
    }

    std::vector<uint8_t> pixels;  // row by row, one index 0..15 each
};

}  // namespace ostov::testing
