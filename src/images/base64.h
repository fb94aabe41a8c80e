#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostov::images {

// The standard alphabet with '=' padding (RFC 4648, section 4).
void appendBase64(std::string& out, std::string_view bytes);
std::string encodeBase64(std::string_view bytes);

// Nothing when the text is not padded base64 of that alphabet (no line
// breaks, no missing padding).
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace ostov::images
