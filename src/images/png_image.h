#pragma once

#include <cstdint>
#include <string>

#include "images/indexed_image.h"

namespace ostov::images {

// The image as a PNG file in memory: 4 bits per pixel with a 16-colour
// palette, not interlaced. Throws std::runtime_error when the image is
// malformed (not width * height pixels, a side of 0) or libpng reports an
// error; nothing is printed.
std::string encodePng(const IndexedImage& image);

}  // namespace ostov::images
