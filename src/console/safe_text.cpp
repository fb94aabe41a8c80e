#include "console/safe_text.h"

#include <cstdint>

#include "console/utf8.h"

namespace ostov {
namespace {

uint8_t byteAt(std::string_view text, std::size_t i) { return static_cast<uint8_t>(text[i]); }

// The length of the well-formed UTF-8 character at the front of text, or 0.
// Overlong forms, surrogates and values above U+10FFFF are not well-formed.
std::size_t characterLength(std::string_view text) {
    const uint8_t lead = byteAt(text, 0);
    if (lead < 0x80) return 1;
    const std::size_t length = utf8LengthOf(lead);
    if (length == 0 || text.size() < length) return 0;
    // The second byte's range (Unicode's table of well-formed sequences).
    const uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    // After 0xED a second byte above 0x9F would make a surrogate, and after 0xF4 one above 0x8F
    // would pass U+10FFFF.
    const uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (byteAt(text, 1) < low || byteAt(text, 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!isUtf8Continuation(byteAt(text, i))) return 0;
    }
    return length;
}

bool isControl(std::string_view character) {
    const uint8_t lead = byteAt(character, 0);
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
    // U+0080 to U+009F are encoded as 0xC2 followed by 0x80 to 0x9F.
    return lead == 0xC2 && byteAt(character, 1) < 0xA0;
}

// The marks and embeddings that reorder the text around them (the arabic
// letter mark, LRM and RLM, LRE to RLO, LRI to PDI): shown as they are, they
// would turn the rest of an error line about.
bool isBidiControl(char32_t ch) {
    return ch == 0x061C || ch == 0x200E || ch == 0x200F || (ch >= 0x202A && ch <= 0x202E) ||
           (ch >= 0x2066 && ch <= 0x2069);
}

// The character of a well-formed UTF-8 sequence.
char32_t codePointOf(std::string_view character) { return takeUtf8(character); }

constexpr std::string_view Hex = "0123456789ABCDEF";

void putEscaped(std::string& out, std::string_view bytes) {
    for (const char ch : bytes) {
        const auto b = static_cast<uint8_t>(ch);
        out += "\\x";
        out += Hex[b >> 4];
        out += Hex[b & 0x0F];
    }
}

void putCodePoint(std::string& out, char32_t ch) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += Hex[(ch >> shift) & 0x0F];
}

std::string safe(std::string_view text, std::size_t maxLength) {
    std::string out;
    for (std::size_t shown = 0; !text.empty(); ++shown) {
        if (shown == maxLength) {
            out += "…";
            break;
        }
        const std::size_t length = characterLength(text);
        const std::string_view character = text.substr(0, length == 0 ? 1 : length);
        if (length == 0 || isControl(character)) {
            putEscaped(out, character);
        } else if (const char32_t ch = codePointOf(character); isBidiControl(ch)) {
            putCodePoint(out, ch);
        } else {
            out += character;
        }
        text.remove_prefix(character.size());
    }
    return out;
}

}  // namespace

std::string safeText(std::string_view text) { return safe(text, SafeTextLength); }

std::string safeName(std::string_view name) { return safe(name, SIZE_MAX); }

}  // namespace ostov
