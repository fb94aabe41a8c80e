#pragma once

#include <cstddef>
#include <string>

#include "console/file_error.h"

namespace ostov::files {

// No graph file comes near this; a larger one is a mistake (a device, a
// wrong name), and reading it whole would never end.
inline constexpr std::size_t MaxTextFileSize = std::size_t{16} << 20;

// The whole contents of a file, or why it cannot be read.
FileResult<std::string> readTextFile(const std::string& path);

}  // namespace ostov::files
