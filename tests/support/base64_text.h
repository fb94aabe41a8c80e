#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostov::test {

// What the terminal receives, made readable: the bytes as base64 by the
// program's own encoder, and base64 decoded again.
std::string encodeBase64(std::string_view bytes);

// Nothing when the text is not padded base64 of the standard alphabet (no
// line breaks, no missing padding).
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace ostov::test
