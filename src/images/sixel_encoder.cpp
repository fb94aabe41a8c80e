#include "images/sixel_encoder.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <vector>

#include "ansi/escape_sequences.h"
#include "images/encode_error.h"
#include "images/images_texts.h"

namespace ostov::images {
namespace {

// Every pixel is set here, so the terminal's idea of a background never shows.
constexpr std::string_view CommandStart = ansi::sequence::SixelStart;
constexpr std::string_view CommandEnd = ansi::sequence::StringTerminator;
constexpr std::string_view RasterAttributes = "\"1;1;";  // then width;height
constexpr char ColourIntroducer = '#';
constexpr std::string_view RgbPercent = ";2;";
constexpr char Separator = ';';
constexpr char RepeatIntroducer = '!';
constexpr char CarriageReturn = '$';
constexpr char NextBand = '-';
constexpr char SixelOffset = '?';  // the character of an empty sixel
constexpr uint8_t BandHeight = 6;
constexpr uint8_t ColourCount = 16;
constexpr uint8_t IndexMask = 0x0F;

using ansi::sequence::appendNumber;

uint8_t percentOf(uint8_t channel) { return static_cast<uint8_t>((channel * 100 + 127) / 255); }

void appendPalette(std::string& out, const Palette& palette) {
    for (uint8_t i = 0; i < ColourCount; ++i) {
        out += ColourIntroducer;
        appendNumber(out, i);
        out += RgbPercent;
        appendNumber(out, percentOf(palette[i].red));
        out += Separator;
        appendNumber(out, percentOf(palette[i].green));
        out += Separator;
        appendNumber(out, percentOf(palette[i].blue));
    }
}

// A run of one sixel, repeated only where the repeat is shorter.
void appendRun(std::string& out, uint8_t mask, uint32_t count) {
    const char sixel = static_cast<char>(SixelOffset + mask);
    if (count <= 3) {
        out.append(count, sixel);
        return;
    }
    out += RepeatIntroducer;
    appendNumber(out, count);
    out += sixel;
}

// One colour's sixels across the band; the empty ones at the end are left out.
void appendRow(std::string& out, const uint8_t* masks, uint16_t width) {
    uint16_t end = width;
    while (end > 0 && masks[end - 1] == 0) --end;
    uint16_t x = 0;
    while (x < end) {
        const uint8_t mask = masks[x];
        uint16_t runEnd = x + 1;
        while (runEnd < end && masks[runEnd] == mask) ++runEnd;
        appendRun(out, mask, runEnd - x);
        x = runEnd;
    }
}

void appendColour(std::string& out, uint8_t colour) {
    out += ColourIntroducer;
    appendNumber(out, colour);
}

}  // namespace

std::string encodeSixel(const IndexedImage& image) {
    const uint16_t width = image.width;
    const uint16_t height = image.height;
    if (image.pixels.size() != static_cast<std::size_t>(width) * height) {
        throw EncodeError(PixelsNotWidthByHeight);
    }

    std::string out;
    out.reserve(static_cast<std::size_t>(width) * height / 8 + 512);
    out += CommandStart;
    out += RasterAttributes;
    appendNumber(out, width);
    out += Separator;
    appendNumber(out, height);
    appendPalette(out, image.palette);
    if (width == 0 || height == 0) {
        out += CommandEnd;
        return out;
    }

    // Per colour, the sixel of each column of the band: bit r for row r.
    std::vector<uint8_t> masks(static_cast<std::size_t>(ColourCount) * width, 0);
    for (uint16_t top = 0; top < height; top += BandHeight) {
        const uint8_t rows = static_cast<uint8_t>(std::min<uint16_t>(BandHeight, height - top));
        std::array<uint32_t, ColourCount> counts{};
        for (uint8_t r = 0; r < rows; ++r) {
            const uint8_t bit = static_cast<uint8_t>(1u << r);
            const uint8_t* pixel = image.pixels.data() + static_cast<std::size_t>(top + r) * width;
            for (uint16_t x = 0; x < width; ++x) {
                const uint8_t colour = pixel[x] & IndexMask;
                masks[static_cast<std::size_t>(colour) * width + x] |= bit;
                ++counts[colour];
            }
        }

        // The commonest colour covers the whole band in one run; the others
        // are painted over it, each with exactly its own pixels.
        uint8_t flood = 0;
        for (uint8_t c = 1; c < ColourCount; ++c) {
            if (counts[c] > counts[flood]) flood = c;
        }
        if (top > 0) out += NextBand;
        appendColour(out, flood);
        appendRun(out, static_cast<uint8_t>((1u << rows) - 1), width);
        std::memset(masks.data() + static_cast<std::size_t>(flood) * width, 0, width);
        for (uint8_t c = 0; c < ColourCount; ++c) {
            if (c == flood || counts[c] == 0) continue;
            uint8_t* colourMasks = masks.data() + static_cast<std::size_t>(c) * width;
            out += CarriageReturn;
            appendColour(out, c);
            appendRow(out, colourMasks, width);
            std::memset(colourMasks, 0, width);
        }
    }
    out += CommandEnd;
    return out;
}

}  // namespace ostov::images
