/*
 * Converts between UTF-8 and code points, one character per call. takeUtf8 removes what it read
 * from the front of the view, which must not be empty, so callers loop until nothing is left.
 */
#include "console/utf8.h"

namespace ostov {

char32_t takeUtf8(std::string_view& text) {
    const auto lead = static_cast<uint8_t>(text.front());
    if (lead < 0x80) {
        text.remove_prefix(1);
        return lead;
    }
    const uint8_t length = utf8LengthOf(lead);
    if (length == 0 || text.size() < length) {
        // Only the lead byte is dropped, so a valid character right after a broken one is still
        // read.
        text.remove_prefix(1);
        return U'\uFFFD';
    }
    // The lead byte's own bits: those below its length marker.
    char32_t ch = lead & (0x7F >> length);
    for (uint8_t i = 1; i < length; ++i) {
        const auto next = static_cast<uint8_t>(text[i]);
        if (!isUtf8Continuation(next)) {
            text.remove_prefix(1);
            return U'\uFFFD';
        }
        // For 0xD0 0x96 the lead gives 0x10, and 0x10 << 6 | 0x16 is U+0416.
        ch = (ch << 6) | (next & 0x3F);
    }
    text.remove_prefix(length);
    return ch;
}

// The caller provides room for up to four bytes; no terminator is written, only the length
// returned.
uint8_t putUtf8(char32_t ch, char* out) {
    if (ch < 0x80) {
        out[0] = static_cast<char>(ch);
        return 1;
    }
    if (ch < 0x800) {
        out[0] = static_cast<char>(0xC0 | (ch >> 6));
        out[1] = static_cast<char>(0x80 | (ch & 0x3F));
        return 2;
    }
    if (ch < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (ch >> 12));
        out[1] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (ch & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (ch >> 18));
    out[1] = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (ch & 0x3F));
    return 4;
}

}  // namespace ostov
