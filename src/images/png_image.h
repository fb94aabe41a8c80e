#pragma once

#include <cstdint>
#include <string>

#include "console/program_stop.h"
#include "images/indexed_image.h"

namespace ostov::images {

// The image as a PNG file in memory, not interlaced: 1, 2 or 4 bits per
// pixel, the fewest that hold the colours it uses; below 4 bits the palette
// holds only those colours, in the order of their indices, and at 4 bits it
// is the image's own 16. Throws EncodeError when the image is malformed
// (not width * height pixels, a side of 0) or libpng gives up (memory
// running out told as such); nothing is printed. check is asked every few
// rows.
std::string encodePng(const IndexedImage& image, const StopCheck& check = {});

}  // namespace ostov::images
