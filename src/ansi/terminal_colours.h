#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ansi/escape_sequences.h"
#include "ansi/terminal_capabilities.h"

namespace ostov::ansi {

// How the terminal is told a colour: the 16 ANSI colours, or the exact
// VGA palette as 24-bit values.
enum class ColourMode : uint8_t { Ansi16, TrueColour };

// The mode that the COLORTERM variable announces (nullptr when unset).
ColourMode colourModeFor(const char* colorterm);

// None when the NO_COLOR variable is set and not empty (nullptr when unset).
TextColours textColoursFor(const char* noColor);

enum class ColourLayer : uint8_t { Foreground, Background };

// The SGR parameters that set one of the 16 palette colours. A bright
// background takes the bright-background codes in Ansi16; the screen's
// attribute byte never holds one, a symbol cell may.
void addColour(sequence::GraphicRendition& rendition, ColourMode mode, ColourLayer layer, uint8_t colour);

// The SGR sequence that takes the terminal from attribute `from` (nothing
// when its colours are unknown) to attribute `to`; empty when they match.
void appendAttributeChange(std::string& out, ColourMode mode, std::optional<uint8_t> from, uint8_t to);

// How an attribute shows without colours, as the attribute that stands for
// it: bright text (white) or not (light grey), on black or, for every other
// background, on light grey (reverse video); blink kept. Attributes that
// show alike map to the same one.
uint8_t plainAttribute(uint8_t attr);

// The same change without colours: the terminal's own, bright text bold, a
// background other than black in reverse video, blink as blink.
void appendPlainAttributeChange(std::string& out, std::optional<uint8_t> from, uint8_t to);

}  // namespace ostov::ansi
