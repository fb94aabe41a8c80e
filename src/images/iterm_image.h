#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostov::images {

// The inline-file command that shows a PNG file at the cursor, stretched
// over columns x rows cells (0 for both leaves the size to the image).
std::string itermShowImage(std::string_view png, uint16_t columns, uint16_t rows);

}  // namespace ostov::images
