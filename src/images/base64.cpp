/*
 * Appends bytes to a string as Base64, three bytes to four digits, with a short last group padded
 * to four.
 */
#include "images/base64.h"

#include <cstdint>

namespace ostov::images {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char Padding = '=';

// Through uint8_t, since a negative char would spread its sign bits over the whole group.
uint8_t byteAt(std::string_view bytes, std::size_t i) { return static_cast<uint8_t>(bytes[i]); }

}  // namespace

void appendBase64(std::string& out, std::string_view bytes) {
    const std::size_t start = out.size();
    // Sized once, rounded up to whole groups, so that digit stays valid: 4 bytes take 6 / 3 * 4 =
    // 8 characters.
    out.resize(start + (bytes.size() + 2) / 3 * 4);
    char* digit = out.data() + start;
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = byteAt(bytes, i) << 16 | byteAt(bytes, i + 1) << 8 | byteAt(bytes, i + 2);
        *digit++ = Alphabet[group >> 18];
        *digit++ = Alphabet[group >> 12 & 0x3F];
        *digit++ = Alphabet[group >> 6 & 0x3F];
        *digit++ = Alphabet[group & 0x3F];
    }
    const std::size_t left = bytes.size() - i;
    if (left == 0) return;
    // Absent bytes count as zero bits: the single byte 0x41 becomes QQ==.
    const uint32_t group = byteAt(bytes, i) << 16 | (left == 2 ? byteAt(bytes, i + 1) << 8 : 0);
    *digit++ = Alphabet[group >> 18];
    *digit++ = Alphabet[group >> 12 & 0x3F];
    *digit++ = left == 2 ? Alphabet[group >> 6 & 0x3F] : Padding;
    *digit = Padding;
}

}  // namespace ostov::images
