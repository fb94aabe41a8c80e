#pragma once

#include <cstdint>
#include <string>

#include "images/indexed_image.h"

namespace ostov::images {

// Deflate's best effort costs about ten times the time of its usual one for
// a tenth fewer bytes (on a dense 640 x 480 graph, 85 ms against 6 ms): worth
// it for a file, not for a picture that the user waits to see.
enum class PngCompression : uint8_t { Smallest, Fast };

// The image as a PNG file in memory: 4 bits per pixel with a 16-colour
// palette, not interlaced. Throws std::runtime_error when the image is
// malformed (not width * height pixels, a side of 0) or libpng reports an
// error; nothing is printed.
std::string encodePng(const IndexedImage& image, PngCompression compression = PngCompression::Fast);

}  // namespace ostov::images
