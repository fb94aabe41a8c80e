#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ansi/escape_sequences.h"

namespace ostov::ansi {

// How the terminal is told a colour: the 16 ANSI colours, or the exact
// VGA palette as 24-bit values.
enum class ColourMode : uint8_t { Ansi16, TrueColour };

// The mode that the COLORTERM variable announces (nullptr when unset).
ColourMode colourModeFor(const char* colorterm);

enum class ColourLayer : uint8_t { Foreground, Background };

// The SGR parameters that set one of the 16 palette colours. A bright
// background takes the bright-background codes in Ansi16; the screen's
// attribute byte never holds one, a symbol cell may.
void addColour(sequence::GraphicRendition& rendition, ColourMode mode, ColourLayer layer, uint8_t colour);

// The SGR sequence that takes the terminal from attribute `from` (nothing
// when its colours are unknown) to attribute `to`; empty when they match.
void appendAttributeChange(std::string& out, ColourMode mode, std::optional<uint8_t> from, uint8_t to);

}  // namespace ostov::ansi
