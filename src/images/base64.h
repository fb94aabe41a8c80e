#pragma once

#include <string>
#include <string_view>

namespace ostov::images {

// The standard alphabet with '=' padding (RFC 4648, section 4).
void appendBase64(std::string& out, std::string_view bytes);

}  // namespace ostov::images
