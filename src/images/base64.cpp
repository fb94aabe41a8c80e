#include "images/base64.h"

#include <array>
#include <cstdint>

namespace ostov::images {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char Padding = '=';
constexpr uint8_t NotADigit = 0xFF;

constexpr std::array<uint8_t, 256> DigitValues = [] {
    std::array<uint8_t, 256> values{};
    values.fill(NotADigit);
    for (uint8_t i = 0; i < Alphabet.size(); ++i) values[static_cast<uint8_t>(Alphabet[i])] = i;
    return values;
}();

uint8_t byteAt(std::string_view bytes, std::size_t i) { return static_cast<uint8_t>(bytes[i]); }

}  // namespace

void appendBase64(std::string& out, std::string_view bytes) {
    const std::size_t start = out.size();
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
    const uint32_t group = byteAt(bytes, i) << 16 | (left == 2 ? byteAt(bytes, i + 1) << 8 : 0);
    *digit++ = Alphabet[group >> 18];
    *digit++ = Alphabet[group >> 12 & 0x3F];
    *digit++ = left == 2 ? Alphabet[group >> 6 & 0x3F] : Padding;
    *digit = Padding;
}

std::string encodeBase64(std::string_view bytes) {
    std::string out;
    appendBase64(out, bytes);
    return out;
}

std::optional<std::string> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == Padding) padding = text[text.size() - 2] == Padding ? 2 : 1;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        const uint8_t value = DigitValues[static_cast<uint8_t>(text[i])];
        if (value == NotADigit) return std::nullopt;
        group = group << 6 | value;
        if (i % 4 == 3) {
            out += static_cast<char>(group >> 16);
            out += static_cast<char>(group >> 8 & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
        }
    }
    if (padding == 1) {
        // Three digits left: 18 bits, of which the last 2 must be zero.
        if ((group & 0x03) != 0) return std::nullopt;
        out += static_cast<char>(group >> 10 & 0xFF);
        out += static_cast<char>(group >> 2 & 0xFF);
    } else if (padding == 2) {
        if ((group & 0x0F) != 0) return std::nullopt;
        out += static_cast<char>(group >> 4 & 0xFF);
    }
    return out;
}

}  // namespace ostov::images
