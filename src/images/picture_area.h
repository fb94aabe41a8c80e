#pragma once

#include <cstdint>
#include <optional>

#include "ansi/terminal_size.h"
#include "images/picture_mode.h"

namespace ostov::images {

struct PixelSize {
    uint16_t width = 0;
    uint16_t height = 0;
    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

// Where a picture goes: from the top-left cell, within all columns and all
// rows but the last, so that nothing scrolls.
struct PictureArea {
    uint16_t width = 0;  // the picture in pixels, 4k x 3k; 0 for the symbols view
    uint16_t height = 0;
    uint16_t columns = 0;  // the cells the picture covers; the symbols view fills these
    uint16_t rows = 0;
    PixelSize cell;              // one cell in pixels
    PixelSize usable;            // the room there is, in pixels
    uint8_t scale = 1;           // m (graphics::lineScale): the width of a line, and of a font pixel
    uint16_t windowColumns = 0;  // the whole window, whose cells outside the picture are black while it is shown
    uint16_t windowRows = 0;

    friend constexpr bool operator==(const PictureArea&, const PictureArea&) = default;
};

// The largest picture drawn, whatever the window: a larger one would cost
// the program gigabytes for a window that no screen has. It goes at the top
// left as any other, the rest of the window black.
inline constexpr PixelSize LargestPicture{4096, 3072};
// The symbols' cells within as much: braille has 2 x 4 dots to a cell.
inline constexpr uint16_t LargestSymbolsRows = LargestPicture.height / 4;

// The largest sixel image a terminal is sure to take when it does not say.
inline constexpr PixelSize DefaultSixelLimit{1000, 1000};

// What the terminal has told of itself, for the area of a picture.
struct PictureWindow {
    ansi::TerminalSize size;                   // cells, and the kernel's pixels (0 when unknown)
    std::optional<PixelSize> answeredCell{};   // the terminal's answer to the cell-size query
    PixelSize sixelLimit = DefaultSixelLimit;  // the terminal's answer to the sixel-geometry query
};

// The area of a pixel view: the largest 4k x 3k pixels (k whole) above the
// last row, within the limit and LargestPicture. The cell's pixels come from
// the window's (the kernel's ws_xpixel and ws_ypixel) over its cells, else
// from the terminal's answer (never larger than ansi::LargestCellWidth x
// LargestCellHeight), else 8 x 16.
PictureArea pixelArea(ansi::TerminalSize size, std::optional<PixelSize> answeredCell, PixelSize limit = {});

// The symbols view's cells, whatever pixels are reported: rows = min(R - t,
// 3C / 8, LargestSymbolsRows), columns = 8 rows / 3, for C x R cells and t
// rows kept below for text, at least the last (a cell is about twice as high
// as it is wide, so the picture keeps its 4:3).
PictureArea symbolsArea(ansi::TerminalSize size, uint16_t textRows = 1);

// The area of the view: symbols in cells above textRows rows, sixels within
// the sixel limit, the other pixel views within the window alone.
PictureArea viewArea(PictureMode mode, const PictureWindow& window, uint16_t textRows = 1);

}  // namespace ostov::images
