#pragma once

#include <cstdint>
#include <string>

#include "console/screen.h"

namespace ostov::ansi {

// The terminal's size in character cells.
struct TerminalSize {
    uint16_t columns = ScreenWidth;
    uint16_t rows = ScreenHeight;
    // The window's size in pixels, where the kernel knows it; 0 otherwise.
    uint16_t pixelWidth = 0;
    uint16_t pixelHeight = 0;

    bool holdsScreen() const { return columns >= ScreenWidth && rows >= ScreenHeight; }
    friend constexpr bool operator==(TerminalSize, TerminalSize) = default;
};

// What a terminal too small for the screen shows instead, as UTF-8.
std::string sizeNotice(TerminalSize size);

}  // namespace ostov::ansi
