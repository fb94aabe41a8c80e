#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ostov {

// The length of the UTF-8 character that this lead byte starts; 0 when it
// starts none (an ASCII byte, a continuation byte, or one UTF-8 never uses).
constexpr uint8_t utf8LengthOf(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Whether this byte continues a UTF-8 character.
constexpr bool isUtf8Continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The characters of well-formed UTF-8 text: the bytes that do not continue one.
constexpr std::size_t utf8Length(std::string_view text) {
    std::size_t length = 0;
    for (const char byte : text) length += isUtf8Continuation(static_cast<uint8_t>(byte)) ? 0 : 1;
    return length;
}

// Decodes one UTF-8 character from the front of text and removes it. An
// ill-formed sequence gives U+FFFD and removes one byte.
char32_t takeUtf8(std::string_view& text);

// Appends the UTF-8 form of ch to out (at most 4 bytes); returns the count.
uint8_t putUtf8(char32_t ch, char* out);

}  // namespace ostov
