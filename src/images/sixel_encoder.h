#pragma once

#include <cstdint>
#include <string>

#include "images/indexed_image.h"

namespace ostov::images {

// The image as one sixel command in its own 16 colours, no dithering: the
// palette in colour registers 0..15, every pixel painted, 1:1 pixels.
// The caller keeps the image within the terminal's limit (picture_area.h).
// Throws EncodeError when the image does not hold width * height pixels.
std::string encodeSixel(const IndexedImage& image);

}  // namespace ostov::images
