/*
 * Builds the SGR sequences that take a terminal from one attribute byte to the next, and picks the
 * kind of colours from two strings passed in. With colours, each half of the attribute that
 * changed goes through addColour; without them, the attribute is reduced to bold, reverse and
 * blink. Both ways send only the differences, and both start with a reset when the current
 * attribute is unknown.
 */
#include "ansi/terminal_colours.h"

#include <array>

#include "ansi/escape_sequences.h"
#include "console/colours.h"
#include "console/palette.h"
#include "console/screen.h"

namespace ostov::ansi {
namespace {

namespace sgr = sequence::sgr;

// The ANSI colour number of palette entries 0-7 (ANSI orders red before blue).
constexpr std::array<uint8_t, 8> AnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr uint8_t PaletteMask = 0x0F;
constexpr uint8_t BrightBit = 0x08;
constexpr uint8_t AnsiMask = 0x07;

}  // namespace

void addColour(sequence::GraphicRendition& rendition, ColourMode mode, ColourLayer layer, uint8_t colour) {
    const bool front = layer == ColourLayer::Foreground;
    if (mode == ColourMode::TrueColour) {
        const Rgb rgb = VgaPalette[colour & PaletteMask];
        rendition.add(front ? sgr::ExtendedForeground : sgr::ExtendedBackground);
        rendition.add(sgr::DirectColour);
        rendition.add(rgb.red);
        rendition.add(rgb.green);
        rendition.add(rgb.blue);
        return;
    }
    const bool bright = (colour & BrightBit) != 0;
    const uint8_t base =
        front ? (bright ? sgr::BrightForeground : sgr::Foreground) : (bright ? sgr::BrightBackground : sgr::Background);
    // AnsiColour swaps red and blue: LightBlue (9) is bright, 9 & 7 is 1, and so 4 is added to the
    // bright base.
    rendition.add(base + AnsiColour[colour & AnsiMask]);
}

ColourMode colourModeFor(const char* colorterm) {
    if (colorterm == nullptr) return ColourMode::Ansi16;
    // Built only after the null check, as a string_view cannot be made from a null pointer; the
    // match is exact, case included.
    const std::string_view value = colorterm;
    return value == "truecolor" || value == "24bit" ? ColourMode::TrueColour : ColourMode::Ansi16;
}

TextColours textColoursFor(const char* noColor) {
    return noColor != nullptr && *noColor != '\0' ? TextColours::None : TextColours::Palette;
}

void appendAttributeChange(std::string& out, ColourMode mode, std::optional<uint8_t> from, uint8_t to) {
    sequence::GraphicRendition rendition;
    // A reset clears colours and blink too, so it has to come before them.
    if (!from) rendition.add(sgr::Reset);
    if (!from || attributeForeground(*from) != attributeForeground(to)) {
        addColour(rendition, mode, ColourLayer::Foreground, attributeForeground(to));
    }
    if (!from || attributeBackground(*from) != attributeBackground(to)) {
        addColour(rendition, mode, ColourLayer::Background, attributeBackground(to));
    }
    // After a reset blink is already off, so an unknown start needs a code only when the new
    // attribute blinks.
    if (from ? attributeBlinks(*from) != attributeBlinks(to) : attributeBlinks(to)) {
        rendition.add(attributeBlinks(to) ? sgr::Blink : sgr::NoBlink);
    }
    rendition.appendTo(out);
}

// Yellow on Blue becomes White on LightGrey, and Red on Black becomes LightGrey on Black.
uint8_t plainAttribute(uint8_t attr) {
    const uint8_t text =
        attributeForeground(attr) & BrightBit ? colourCode(Colour::White) : colourCode(Colour::LightGrey);
    const uint8_t background = attributeBackground(attr) != 0 ? colourCode(Colour::LightGrey) : 0;
    return static_cast<uint8_t>(text | background << BackgroundShift | (attr & BlinkBit));
}

void appendPlainAttributeChange(std::string& out, std::optional<uint8_t> from, uint8_t to) {
    struct Look {
        bool bold, reverse, blink;
    };
    // Red on Black and Green on Black give the same look, so a change between them adds no
    // parameter.
    const auto look = [](uint8_t attr) {
        return Look{(attributeForeground(attr) & BrightBit) != 0, attributeBackground(attr) != 0,
                    attributeBlinks(attr)};
    };
    const Look next = look(to);
    // Nothing known: from the reset, which is no look at all.
    const Look shown = from ? look(*from) : Look{false, false, false};
    sequence::GraphicRendition rendition;
    if (!from) rendition.add(sgr::Reset);
    if (shown.bold != next.bold) rendition.add(next.bold ? sgr::Bold : sgr::NormalIntensity);
    if (shown.reverse != next.reverse) rendition.add(next.reverse ? sgr::Reverse : sgr::NoReverse);
    if (shown.blink != next.blink) rendition.add(next.blink ? sgr::Blink : sgr::NoBlink);
    rendition.appendTo(out);
}

}  // namespace ostov::ansi
