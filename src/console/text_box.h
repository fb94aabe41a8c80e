#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace ostov {

// A window filled with whole lines of box characters, one below the other
// from the window's second row, as the menus and prompts are drawn.
struct TextBox {
    uint8_t x1, y1, x2, y2;
    uint8_t textColor, background;
    std::array<std::string_view, 3> lines;
};

inline void drawTextBox(Console& console, const TextBox& box) {
    console.setWindow(box.x1, box.y1, box.x2, box.y2);
    console.setTextColor(box.textColor);
    console.setTextBackground(box.background);
    console.clearWindow();
    console.gotoXY(1, 2);
    for (const std::string_view line : box.lines) {
        console.writeText(line, 0);
        console.writeLine();
    }
}

}  // namespace ostov
