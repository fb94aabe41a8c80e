#include "files/file_error.h"

#include <cstring>

namespace ostov::files {

FileError describe(const std::string& what, int error) { return {what, std::strerror(error)}; }

}  // namespace ostov::files
