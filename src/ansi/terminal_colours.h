#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostov::ansi {

// How the terminal is told a colour: the 16 ANSI colours, or the exact
// VGA palette as 24-bit values.
enum class ColourMode : uint8_t { Ansi16, TrueColour };

// The mode that the COLORTERM variable announces (nullptr when unset).
ColourMode colourModeFor(const char* colorterm);

// The SGR sequence that takes the terminal from attribute `from` (nothing
// when its colours are unknown) to attribute `to`; empty when they match.
void appendAttributeChange(std::string& out, ColourMode mode, std::optional<uint8_t> from, uint8_t to);

}  // namespace ostov::ansi
