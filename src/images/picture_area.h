#pragma once

#include <cstdint>
#include <optional>

#include "ansi/terminal_size.h"

namespace ostov::images {

struct PixelSize {
    uint16_t width = 0;
    uint16_t height = 0;
    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

// Where a picture goes: from the top-left cell, within all columns and all
// rows but the last, so that nothing scrolls.
struct PictureArea {
    uint16_t width = 0;  // the picture in pixels: 640 x 480, or the largest 4:3 that fits
    uint16_t height = 0;
    uint16_t columns = 0;  // the cells the picture covers; the symbols view fills these
    uint16_t rows = 0;
    PixelSize cell;    // one cell in pixels
    PixelSize usable;  // the room there is, in pixels

    friend constexpr bool operator==(const PictureArea&, const PictureArea&) = default;
};

// The largest image a sixel terminal is sure to take; every picture area fits in it.
inline constexpr uint16_t SixelLimit = 1000;

// The cell's pixels come from the window's (the kernel's ws_xpixel and
// ws_ypixel; 0 when unknown) over its cells, else from the terminal's
// answer, else 8 x 16.
PictureArea pictureArea(ansi::TerminalSize size, std::optional<PixelSize> answeredCell, PixelSize windowPixels = {});

}  // namespace ostov::images
