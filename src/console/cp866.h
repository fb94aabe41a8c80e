#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ostov {

// The Unicode character that code page 866 byte b shows.
char32_t cp866ToUnicode(uint8_t b);

// The code page 866 byte for a Unicode character, if the code page has one.
std::optional<uint8_t> unicodeToCp866(char32_t ch);

// Decodes one UTF-8 character from the front of text and removes it. An
// ill-formed sequence gives U+FFFD and removes one byte.
char32_t takeUtf8(std::string_view& text);

// Appends the UTF-8 form of ch to out (at most 4 bytes); returns the count.
uint8_t putUtf8(char32_t ch, char* out);

}  // namespace ostov
