#pragma once

#include <cstdint>

namespace ostov {

// The 16 colours of the palette (VgaPalette), by their numbers. Set as a
// background a colour keeps its low three bits: Yellow shows as Brown,
// White as LightGrey.
enum class Colour : uint8_t {
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGrey,
    DarkGrey,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
};

constexpr uint8_t colourCode(Colour colour) { return static_cast<uint8_t>(colour); }

}  // namespace ostov
