#pragma once

#include <cstdint>
#include <vector>

#include "console/palette.h"
#include "graphics/picture.h"

namespace ostov::images {

// A picture for the encoders: colour indices row by row, one 0..15 per
// pixel, and the colours they stand for.
struct IndexedImage {
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<uint8_t> pixels;
    Palette palette{};
};

// The picture's own framebuffer at 640 x 480, in the colours it shows.
IndexedImage fullSizeImage(const graphics::Picture& picture);

}  // namespace ostov::images
