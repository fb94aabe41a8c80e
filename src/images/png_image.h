#pragma once

#include <cstdint>
#include <string>

#include "console/program_stop.h"
#include "images/indexed_image.h"

namespace ostov::images {

// What a PNG is for: a file is kept, so it is made as small as deflate's
// best search makes it; a view is shown at once and dropped, so it is made
// fast.
enum class PngUse : uint8_t { File, View };

// The image as a PNG file in memory, not interlaced, unfiltered: 1, 2 or 4
// bits per pixel, the fewest that hold the colours it uses; below 4 bits the
// palette holds only those colours, in the order of their indices, and at 4
// bits it is the image's own 16. Throws EncodeError when the image is
// malformed (not width * height pixels, a side of 0) or cannot be compressed
// (memory running out told as such); nothing is printed. For a view, check
// is asked every few hundred rows.
std::string encodePng(const IndexedImage& image, PngUse use = PngUse::File, const StopCheck& check = {});

}  // namespace ostov::images
