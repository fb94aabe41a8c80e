#pragma once

#include <cstdint>
#include <string>

#include "images/indexed_image.h"

namespace ostov::images {

// The largest side that terminals take in a sixel image by default; the
// caller keeps its images within it.
inline constexpr uint16_t MaxSixelSide = 1000;

// The image as one sixel command in its own 16 colours, no dithering: the
// palette in colour registers 0..15, every pixel painted, 1:1 pixels.
// Throws std::runtime_error when the image does not hold width * height pixels.
std::string encodeSixel(const IndexedImage& image);

}  // namespace ostov::images
