#pragma once

#include <cstdint>
#include <optional>

namespace ostov {

// The Unicode character that code page 866 byte b shows.
char32_t cp866ToUnicode(uint8_t b);

// The code page 866 byte for a Unicode character, if the code page has one.
std::optional<uint8_t> unicodeToCp866(char32_t ch);

}  // namespace ostov
