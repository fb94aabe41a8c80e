/*
 * Builds one terminal command around a PNG file: the keys, then a colon, the Base64 payload and
 * the end marker.
 */
#include "images/iterm_image.h"

#include "ansi/escape_sequences.h"
#include "images/base64.h"

namespace ostov::images {
namespace {

constexpr std::string_view CommandStart = ansi::sequence::InlineFileStart;
constexpr std::string_view CommandEnd = ansi::sequence::Bell;
constexpr char PayloadStart = ':';
// The cells are given exactly; the picture's own aspect is already in them.
constexpr std::string_view ExactSize = ";preserveAspectRatio=0";

void appendKey(std::string& out, std::string_view key, std::size_t value) {
    out += ';';
    out += key;
    out += '=';
    ansi::sequence::appendNumber(out, static_cast<uint32_t>(value));
}

}  // namespace

std::string itermShowImage(std::string_view png, uint16_t columns, uint16_t rows) {
    std::string out(CommandStart);
    // An estimate that spares regrowth while the payload is appended, not a limit.
    out.reserve(png.size() / 3 * 4 + 128);
    // The byte count of the PNG itself, not of its longer Base64 form.
    appendKey(out, "size", png.size());
    // The aspect key goes with the cell size, as it matters only when the image is stretched.
    if (columns != 0 || rows != 0) {
        appendKey(out, "width", columns);
        appendKey(out, "height", rows);
        out += ExactSize;
    }
    out += PayloadStart;
    appendBase64(out, png);
    out += CommandEnd;
    return out;
}

}  // namespace ostov::images
