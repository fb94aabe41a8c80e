#pragma once

#include <cstdint>
#include <vector>

#include "console/palette.h"
#include "console/program_stop.h"
#include "graphics/drawing.h"

namespace ostov::images {

// An image for the encoders: colour indices row by row, one 0..15 per
// pixel, and the colours they stand for.
struct IndexedImage {
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<uint8_t> pixels;
    Palette palette{};
};

// The drawing replayed at width x height, in the colours it shows; check is
// asked as graphics::replay asks it.
IndexedImage replayedImage(const graphics::Drawing& drawing, uint16_t width, uint16_t height,
                           const StopCheck& check = {});

}  // namespace ostov::images
