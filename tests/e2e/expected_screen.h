#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/virtual_screen.h"

namespace ostov::e2e {

// The terminal colour that a colour of the program's 16-colour palette should become.
CellColour terminalColour(uint8_t paletteColour, ColourMode mode);

// What the 80 x 25 screen should show: a character and a pair of palette colours per cell.
class ExpectedScreen {
public:
    static constexpr int Columns = 80;
    static constexpr int Rows = 25;

    // A black screen, as after the program's full-screen reset.
    ExpectedScreen();

    // A window cleared in these colours, both corners included.
    ExpectedScreen& window(int left, int top, int right, int bottom, uint8_t foreground, uint8_t background);
    // Text in the colours already at its cells.
    ExpectedScreen& write(int column, int row, std::string_view text);
    // Lines on consecutive rows, from (column, row) down.
    ExpectedScreen& lines(int column, int row, const std::vector<std::string_view>& texts);

    // Whether the top-left 80 x 25 cells hold the expected characters.
    bool textShown(const VirtualScreen& screen) const;
    // Characters, then every cell's background and every written cell's foreground in this colour mode.
    testing::AssertionResult shownBy(const VirtualScreen& screen, ColourMode mode) const;

private:
    struct Cell {
        std::string character = " ";
        uint8_t foreground = 7;
        uint8_t background = 0;
    };
    Cell& at(int column, int row) { return cells_[static_cast<size_t>((row - 1) * Columns + column - 1)]; }
    const Cell& at(int column, int row) const { return cells_[static_cast<size_t>((row - 1) * Columns + column - 1)]; }

    std::vector<Cell> cells_;
};

// The screens of the program, as a user sees them, and where the cursor waits on them.
ExpectedScreen titleScreen();
inline constexpr CellPosition StartMenuCursor{24, 23};
ExpectedScreen continueMenuScreen();
inline constexpr CellPosition ContinueMenuCursor{21, 12};

// The title box and the start menu are drawn and the program waits for the menu key.
bool showsStartScreen(const VirtualScreen& screen);

// A picture drawn with symbols is up: most of its 64 x 24 cells are cyan, and every label stands on white in red.
bool showsSymbolsPicture(const VirtualScreen& screen, ColourMode mode, const std::vector<std::string_view>& labels);

}  // namespace ostov::e2e
