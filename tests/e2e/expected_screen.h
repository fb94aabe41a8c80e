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

// A text at its place on the screen.
struct TextAt {
    CellPosition at;
    std::string_view text;
};

// Whether the screen shows the text at its place.
bool showsText(const VirtualScreen& screen, const TextAt& text);

// Whether no cell has the cyan background of a picture.
bool showsNoPictureCell(const VirtualScreen& screen, ColourMode mode);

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
    // Characters, then, as the program shows them without colours (NO_COLOR): every cell in the terminal's
    // own colours, in reverse video where its background is not black, and every written cell bold where
    // its foreground is bright.
    testing::AssertionResult shownWithoutColoursBy(const VirtualScreen& screen) const;

private:
    struct Cell {
        std::string character = " ";
        uint8_t foreground = 7;
        uint8_t background = 0;
    };
    Cell& at(int column, int row) { return cells_[static_cast<size_t>((row - 1) * Columns + column - 1)]; }
    const Cell& at(int column, int row) const { return cells_[static_cast<size_t>((row - 1) * Columns + column - 1)]; }
    template <typename CellFaults>
    testing::AssertionResult compared(const VirtualScreen& screen, std::string_view what,
                                      CellFaults&& cellFaults) const;

    std::vector<Cell> cells_;
};

// The screens of the program, as a user sees them, and where the cursor waits on them.
ExpectedScreen titleScreen();
inline constexpr CellPosition StartMenuCursor{24, 23};
ExpectedScreen continueMenuScreen();
inline constexpr CellPosition ContinueMenuCursor{21, 12};
// Where the program leaves the cursor for the shell in an 80 x 25 window: the last row's first column.
inline constexpr CellPosition CursorLeftForTheShell{1, 25};

// The title box and the start menu are drawn and the program waits for the menu key.
bool showsStartScreen(const VirtualScreen& screen);
// The count box waits for the vertex count.
bool showsCountPrompt(const VirtualScreen& screen);
// A draw prompt waits for its key.
bool showsDrawPrompt(const VirtualScreen& screen);
// The draw prompt's window over what the screen showed before.
ExpectedScreen withDrawPrompt(ExpectedScreen under);

// The traced graph typed from the start menu up to its first draw prompt: 3 vertices, {1,2} weight 5,
// {1,3} weight 7, {2,3} weight 4.
inline constexpr std::string_view TracedGraphKeys = "\r3\r 2\r5\r3\r7\r0\r3\r4\r0\r";

// The cells a picture covers from the top-left: 64 x 24 in an 80 x 25 terminal of 8 x 16 pixel cells,
// 80 x 30 (the whole 640 x 480) from 80 x 31 up.
struct PictureCells {
    int columns = 64;
    int rows = 24;
};

// A picture drawn with symbols is up: most of its cells are cyan, none beyond them, and every label
// stands on white in red.
bool showsSymbolsPicture(const VirtualScreen& screen, ColourMode mode, const std::vector<std::string_view>& labels,
                         PictureCells cells = {});

// A picture drawn with symbols without colours is up: braille dots and the labels in its cells, and no cell
// anywhere with a colour of its own or in reverse video.
bool showsPlainSymbolsPicture(const VirtualScreen& screen, const std::vector<std::string_view>& labels,
                              PictureCells cells = {});

// What a screen showed at one moment, to be compared with what it shows later.
class ScreenShot {
public:
    explicit ScreenShot(const VirtualScreen& screen);

    // The same characters, backgrounds and cursor, and the same foreground wherever a character is not
    // a blank (a blank shows none, so a repaint need not send it).
    testing::AssertionResult shownBy(const VirtualScreen& screen) const;
    bool operator()(const VirtualScreen& screen) const { return static_cast<bool>(shownBy(screen)); }

private:
    struct Cell {
        std::string character;
        CellColour foreground;
        CellColour background;
    };
    int columns_;
    int rows_;
    std::vector<Cell> cells_;
    CellPosition cursor_;
};

}  // namespace ostov::e2e
