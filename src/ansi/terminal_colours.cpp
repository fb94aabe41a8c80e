#include "ansi/terminal_colours.h"

#include <array>

#include "ansi/escape_sequences.h"
#include "console/palette.h"
#include "console/screen.h"

namespace ostov::ansi {
namespace {

namespace sgr = sequence::sgr;

// The ANSI colour number of palette entries 0-7 (ANSI orders red before blue).
constexpr std::array<uint8_t, 8> AnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

void addDirect(sequence::GraphicRendition& rendition, uint8_t selector, uint8_t colour) {
    const Rgb rgb = VgaPalette[colour];
    rendition.add(selector);
    rendition.add(sgr::DirectColour);
    rendition.add(rgb.red);
    rendition.add(rgb.green);
    rendition.add(rgb.blue);
}

void addForeground(sequence::GraphicRendition& rendition, ColourMode mode, uint8_t colour) {
    if (mode == ColourMode::TrueColour) return addDirect(rendition, sgr::ExtendedForeground, colour);
    const uint8_t base = colour < 8 ? sgr::Foreground : sgr::BrightForeground;
    rendition.add(base + AnsiColour[colour & 7]);
}

void addBackground(sequence::GraphicRendition& rendition, ColourMode mode, uint8_t colour) {
    if (mode == ColourMode::TrueColour) return addDirect(rendition, sgr::ExtendedBackground, colour);
    rendition.add(sgr::Background + AnsiColour[colour]);
}

}  // namespace

ColourMode colourModeFor(const char* colorterm) {
    if (colorterm == nullptr) return ColourMode::Ansi16;
    const std::string_view value = colorterm;
    return value == "truecolor" || value == "24bit" ? ColourMode::TrueColour : ColourMode::Ansi16;
}

void appendAttributeChange(std::string& out, ColourMode mode, std::optional<uint8_t> from, uint8_t to) {
    sequence::GraphicRendition rendition;
    if (!from) rendition.add(sgr::Reset);
    if (!from || attributeForeground(*from) != attributeForeground(to)) {
        addForeground(rendition, mode, attributeForeground(to));
    }
    if (!from || attributeBackground(*from) != attributeBackground(to)) {
        addBackground(rendition, mode, attributeBackground(to));
    }
    if (from ? attributeBlinks(*from) != attributeBlinks(to) : attributeBlinks(to)) {
        rendition.add(attributeBlinks(to) ? sgr::Blink : sgr::NoBlink);
    }
    rendition.appendTo(out);
}

}  // namespace ostov::ansi
