#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/colours.h"
#include "console/console.h"

namespace ostov {

// Whole lines of box characters written one below the other from the
// current cursor row, each ended by a line end.
inline void writeBoxLines(Console& console, std::span<const std::string_view> lines) {
    for (const std::string_view line : lines) {
        console.writeText(line, 0);
        console.writeLine();
    }
}

// A window cleared in its colours and filled with box lines from its second
// row, as the menus, the title and the prompts are drawn.
struct TextBox {
    uint8_t x1, y1, x2, y2;
    Colour textColor, background;
    std::span<const std::string_view> lines;
};

inline void drawTextBox(Console& console, const TextBox& box) {
    console.setWindow(box.x1, box.y1, box.x2, box.y2);
    console.setTextColor(box.textColor);
    console.setTextBackground(box.background);
    console.clearWindow();
    console.gotoXY(1, 2);
    writeBoxLines(console, box.lines);
}

}  // namespace ostov
