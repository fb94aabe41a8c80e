#pragma once

#include <string_view>

namespace ostov::files {

// Writes all of bytes, in one write() unless the file takes less at a time.
// Throws std::system_error when the write fails (a closed pipe, a full disk).
void writeAll(int fd, std::string_view bytes);

}  // namespace ostov::files
