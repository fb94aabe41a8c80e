/*
 * Encoding goes through the images encoder, while decoding is written here on its own table, so a
 * round trip checks one against the other. The decoder is strict and returns nothing on the first
 * departure from the padded form.
 */
#include "support/base64_text.h"

#include <array>
#include <cstdint>

#include "images/base64.h"

namespace ostov::test {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char Padding = '=';
constexpr uint8_t NotADigit = 0xFF;

// Built at compile time; '=' stays NotADigit, so padding anywhere but at the end is refused by the
// digit loop.
constexpr std::array<uint8_t, 256> DigitValues = [] {
    std::array<uint8_t, 256> values{};
    values.fill(NotADigit);
    for (uint8_t i = 0; i < Alphabet.size(); ++i) values[static_cast<uint8_t>(Alphabet[i])] = i;
    return values;
}();

}  // namespace

std::string encodeBase64(std::string_view bytes) {
    std::string out;
    images::appendBase64(out, bytes);
    return out;
}

std::optional<std::string> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // The length is a multiple of 4 here, so a text that is not empty has a second last character.
    if (!text.empty() && text.back() == Padding) padding = text[text.size() - 2] == Padding ? 2 : 1;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        const uint8_t value = DigitValues[static_cast<uint8_t>(text[i])];
        if (value == NotADigit) return std::nullopt;
        // Four digits gather 24 bits: "TWFu" gives 0x4D616E, the bytes of "Man".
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
        // Two digits hold 12 bits, of which the last 4 must be zero: "TQ==" gives 0x4D0, hence
        // 'M'.
        if ((group & 0x0F) != 0) return std::nullopt;
        out += static_cast<char>(group >> 4 & 0xFF);
    }
    return out;
}

}  // namespace ostov::test
