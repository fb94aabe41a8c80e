/*
 * Describes the screens that the tests expect and compares them with what the virtual terminal
 * shows. An ExpectedScreen is painted in layers, windows first and text over them, and then
 * compared by text alone, with colours, or with the attributes that replace colours. The shows...
 * functions are quick yes-or-no tests of a screen's state, while the comparisons that return an
 * AssertionResult list the differences and dump the screen. ScreenShot instead compares a screen
 * with an earlier state of the same terminal. Columns and rows count from 1 throughout.
 */
#include "e2e/expected_screen.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace ostov::e2e {

namespace {

// The VGA text palette, and the ANSI colour that stands in for each entry (brown as yellow).
constexpr std::array<uint32_t, 16> VgaRgb = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                             0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                             0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// VGA has blue in bit 0 and red in bit 2, ANSI the other way round: 1 and 4 change places, as do 3
// and 6.
constexpr std::array<uint8_t, 8> AnsiIndex = {0, 4, 2, 6, 1, 5, 3, 7};

// Splits UTF-8 text into the characters of single cells.
std::vector<std::string> cellsOf(std::string_view text) {
    std::vector<std::string> cells;
    for (char c : text) {
        // A byte of the form 10xxxxxx continues the character before it: "║" is E2 95 91, three
        // bytes but one cell.
        if ((c & 0xC0) == 0x80 && !cells.empty()) {
            cells.back() += c;
        } else {
            cells.emplace_back(1, c);
        }
    }
    return cells;
}

// Counts the bytes that begin a character, so "│ESC" gives 4 although it takes 6 bytes.
int cellCount(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

bool showsText(const VirtualScreen& screen, const TextAt& text) {
    return screen.text(text.at.column, text.at.row, cellCount(text.text)) == text.text;
}

// Takes a cyan background, palette colour 3, as the mark of a picture, and searches the terminal's
// full size, which may differ from that of an ExpectedScreen.
bool showsNoPictureCell(const VirtualScreen& screen, ColourMode mode) {
    const CellColour cyan = terminalColour(3, mode);
    for (int row = 1; row <= screen.rows(); ++row) {
        for (int column = 1; column <= screen.columns(); ++column) {
            if (screen.background(column, row) == cyan) return false;
        }
    }
    return true;
}

CellColour terminalColour(uint8_t paletteColour, ColourMode mode) {
    if (mode == ColourMode::TrueColour) return CellColour::rgb(VgaRgb.at(paletteColour));
    // The low three bits are translated and the bright bit is kept: 14 gives AnsiIndex[6] + 8 = 3
    // + 8 = 11.
    return CellColour::indexed(static_cast<uint8_t>(AnsiIndex.at(paletteColour & 7) + (paletteColour & 8)));
}

ExpectedScreen::ExpectedScreen() : cells_(static_cast<size_t>(Columns * Rows)) {}

// Both corners belong to the window. The text beneath is blanked, so a window must come before the
// text written in it.
ExpectedScreen& ExpectedScreen::window(int left, int top, int right, int bottom, uint8_t foreground,
                                       uint8_t background) {
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) at(column, row) = Cell{" ", foreground, background};
    }
    return *this;
}

ExpectedScreen& ExpectedScreen::write(int column, int row, std::string_view text) {
    // Replaces characters only; the colours stay those of the window beneath. The column moves on
    // by one for each character, not for each byte.
    for (std::string& character : cellsOf(text)) at(column++, row).character = std::move(character);
    return *this;
}

ExpectedScreen& ExpectedScreen::lines(int column, int row, const std::vector<std::string_view>& texts) {
    for (std::string_view text : texts) write(column, row++, text);
    return *this;
}

// Ignores colours, so it needs no colour mode.
bool ExpectedScreen::textShown(const VirtualScreen& screen) const {
    for (int row = 1; row <= Rows; ++row) {
        for (int column = 1; column <= Columns; ++column) {
            if (screen.text(column, row, 1) != at(column, row).character) return false;
        }
    }
    return true;
}

// The rows' text, then each cell as cellFaults judges it, the first ten faults told.
template <typename CellFaults>
testing::AssertionResult ExpectedScreen::compared(const VirtualScreen& screen, std::string_view what,
                                                  CellFaults&& cellFaults) const {
    std::ostringstream faults;
    int faultCount = 0;
    // Counts the fault and writes its position; the caller must finish the line on the stream
    // returned.
    const auto fault = [&](int column, int row) -> std::ostream& {
        ++faultCount;
        return faults << "  at " << CellPosition{column, row} << ": ";
    };
    // Rows are compared whole and without a limit, so that wrong text is told as a readable line
    // rather than cell by cell.
    for (int row = 1; row <= Rows; ++row) {
        std::string expectedRow;
        for (int column = 1; column <= Columns; ++column) expectedRow += at(column, row).character;
        if (screen.text(1, row, Columns) != expectedRow) fault(1, row) << "row should read |" << expectedRow << "|\n";
    }
    // Ten faults from the rows already skip this loop. The limit is tested between cells, and one
    // cell may add several faults, so the count can end a little above ten.
    for (int row = 1; row <= Rows && faultCount < 10; ++row) {
        for (int column = 1; column <= Columns && faultCount < 10; ++column) {
            cellFaults(at(column, row), column, row, fault);
        }
    }
    if (faultCount == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << what << " differs:\n" << faults.str() << screen.dump();
}

testing::AssertionResult ExpectedScreen::shownBy(const VirtualScreen& screen, ColourMode mode) const {
    std::ostringstream what;
    what << "the screen (" << mode << ")";
    return compared(screen, what.str(), [&](const Cell& cell, int column, int row, const auto& fault) {
        const CellColour background = terminalColour(cell.background, mode);
        if (screen.background(column, row) != background) {
            fault(column, row) << "background " << screen.background(column, row) << ", should be " << background
                               << '\n';
        }
        // A blank shows no foreground, so the program need not send one for it.
        const CellColour foreground = terminalColour(cell.foreground, mode);
        if (cell.character != " " && screen.foreground(column, row) != foreground) {
            fault(column, row) << "foreground " << screen.foreground(column, row) << ", should be " << foreground
                               << '\n';
        }
    });
}

testing::AssertionResult ExpectedScreen::shownWithoutColoursBy(const VirtualScreen& screen) const {
    return compared(
        screen, "the screen without colours", [&](const Cell& cell, int column, int row, const auto& fault) {
            // A default CellColour stands for the terminal's own colour, which must be left
            // untouched here.
            if (screen.background(column, row) != CellColour{} || screen.foreground(column, row) != CellColour{}) {
                fault(column, row) << "colours " << screen.foreground(column, row) << " on "
                                   << screen.background(column, row) << ", should be the terminal's own\n";
            }
            // Without colours, a window with a background other than 0 must appear in reverse
            // video, blanks included.
            if (screen.reverse(column, row) != (cell.background != 0)) {
                fault(column, row) << (cell.background != 0 ? "not " : "") << "in reverse video\n";
            }
            // Bright foregrounds, 8 to 15, must appear as bold: 15 is bold, 7 is not. Blanks are
            // left out.
            if (cell.character != " " && screen.bold(column, row) != (cell.foreground >= 8)) {
                fault(column, row) << (cell.foreground >= 8 ? "not " : "") << "bold\n";
            }
        });
}

ExpectedScreen titleScreen() {
    ExpectedScreen screen;
    // The window spans rows 8 to 13 and the four lines fill rows 9 to 12, so a blank row remains
    // above and below.
    screen.window(16, 8, 63, 13, 0, 7)
        .lines(16, 9,
               {
                   " ╔════════════════════════════════════════════╗",
                   " ║     Поиск минимального оставного дерева    ║",
                   " ║       в нагруженном связанном графе        ║",
                   " ╚════════════════════════════════════════════╝",
               });
    screen.window(24, 19, 56, 23, 0, 6)
        .lines(24, 20,
               {
                   " ┌───────────┐    ┌────────────┐",
                   " │ESC - Выход│    │ENTER - Вход│",
                   " └───────────┘    └────────────┘",
               });
    return screen;
}

bool showsStartScreen(const VirtualScreen& screen) {
    // Built once, as it depends on nothing. The cursor is tested too, so a screen whose text is
    // complete but whose cursor is still elsewhere does not count.
    static const ExpectedScreen title = titleScreen();
    return title.textShown(screen) && screen.cursor() == StartMenuCursor;
}

// The blanks after the colon belong to the text compared, so the test fails once a number stands
// there. The title screen has its third line in this same row.
bool showsCountPrompt(const VirtualScreen& screen) {
    return screen.text(16, 11, 48) == " ║ Введите количество вершин в графе :        ║ " &&
           screen.cursor() == CellPosition{56, 11};
}

bool showsDrawPrompt(const VirtualScreen& screen) {
    // These 39 cells are the full width of the window that withDrawPrompt paints, columns 21 to
    // 59, and the cursor waits in its bottom left corner.
    return screen.text(21, 21, 39) == " │ESC - Выход│    │ENTER - Изобразить│ " &&
           screen.cursor() == CellPosition{21, 23};
}

// The screen is taken by value, so the prompt is painted over a copy when the caller passes a
// named screen.
ExpectedScreen withDrawPrompt(ExpectedScreen under) {
    under.window(21, 19, 59, 23, 0, 6)
        .lines(21, 20,
               {
                   " ┌───────────┐    ┌──────────────────┐",
                   " │ESC - Выход│    │ENTER - Изобразить│",
                   " └───────────┘    └──────────────────┘",
               });
    return under;
}

ExpectedScreen continueMenuScreen() {
    ExpectedScreen screen;
    screen.window(21, 8, 59, 12, 0, 7)
        .lines(21, 9,
               {
                   " ┌───────────┐    ┌──────────────────┐",
                   " │ESC - Выход│    │ENTER - Продолжить│",
                   " └───────────┘    └──────────────────┘",
               });
    return screen;
}

// Accepts a coloured picture when its cyan background stays within the given cells, fills most of
// them, and each label stands somewhere in red on white.
bool showsSymbolsPicture(const VirtualScreen& screen, ColourMode mode, const std::vector<std::string_view>& labels,
                         PictureCells cells) {
    const CellColour cyan = terminalColour(3, mode);
    const CellColour white = terminalColour(15, mode);
    const CellColour red = terminalColour(4, mode);
    int cyanCells = 0;
    for (int row = 1; row <= screen.rows(); ++row) {
        for (int column = 1; column <= screen.columns(); ++column) {
            if (screen.background(column, row) != cyan) continue;
            if (column > cells.columns || row > cells.rows) return false;
            ++cyanCells;
        }
    }
    // Leaves up to a quarter of the cells to other backgrounds, such as the labels' white. For 80
    // x 24 cells at least 80 * 24 * 3 / 4 = 1440 must be cyan.
    if (cyanCells < cells.columns * cells.rows * 3 / 4) return false;
    for (const std::string_view label : labels) {
        bool found = false;
        // Counts bytes as cells, so the labels must be ASCII, as numbers are.
        const int width = static_cast<int>(label.size());
        for (int row = 1; row <= cells.rows && !found; ++row) {
            // The label must fit inside the picture: with two digits and 80 columns the last start
            // is column 79.
            for (int column = 1; column + width - 1 <= cells.columns && !found; ++column) {
                // The colours are read at the label's first cell.
                found = screen.text(column, row, width) == label && screen.background(column, row) == white &&
                        screen.foreground(column, row) == red;
            }
        }
        if (!found) return false;
    }
    return true;
}

// The counterpart for a terminal without colours: braille dots take the place of the cyan cells.
// One cell with a colour or in reverse video, even outside the picture, makes it fail.
bool showsPlainSymbolsPicture(const VirtualScreen& screen, const std::vector<std::string_view>& labels,
                              PictureCells cells) {
    int dotCells = 0;
    for (int row = 1; row <= screen.rows(); ++row) {
        for (int column = 1; column <= screen.columns(); ++column) {
            if (screen.background(column, row) != CellColour{} || screen.foreground(column, row) != CellColour{} ||
                screen.reverse(column, row)) {
                return false;
            }
            // Braille, U+2801 to U+28FF: E2 A0 81 to E2 A3 BF.
            const std::string character = screen.text(column, row, 1);
            const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(character[i]); };
            // U+2800, the pattern without dots (E2 A0 80), looks empty and is not counted.
            const bool dots = character.size() == 3 && byte(0) == 0xE2 && byte(1) >= 0xA0 && byte(1) <= 0xA3 &&
                              !(byte(1) == 0xA0 && byte(2) == 0x80);
            if (dots && (column > cells.columns || row > cells.rows)) return false;
            dotCells += dots;
        }
    }
    // One cell with dots is enough, since without a background no share of the area can be
    // expected.
    if (dotCells == 0) return false;
    for (const std::string_view label : labels) {
        bool found = false;
        const int width = static_cast<int>(label.size());
        for (int row = 1; row <= cells.rows && !found; ++row) {
            for (int column = 1; column + width - 1 <= cells.columns && !found; ++column) {
                found = screen.text(column, row, width) == label;
            }
        }
        if (!found) return false;
    }
    return true;
}

ScreenShot::ScreenShot(const VirtualScreen& screen)
    : columns_(screen.columns()), rows_(screen.rows()), cursor_(screen.cursor()) {
    for (int row = 1; row <= rows_; ++row) {
        for (int column = 1; column <= columns_; ++column) {
            cells_.push_back(
                {screen.text(column, row, 1), screen.foreground(column, row), screen.background(column, row)});
        }
    }
}

testing::AssertionResult ScreenShot::shownBy(const VirtualScreen& screen) const {
    // The size is compared first, because the index into cells_ below relies on the same number of
    // columns.
    if (screen.columns() != columns_ || screen.rows() != rows_) {
        return testing::AssertionFailure() << "the terminal is " << screen.columns() << " x " << screen.rows()
                                           << ", was " << columns_ << " x " << rows_;
    }
    std::ostringstream faults;
    int faultCount = 0;
    for (int row = 1; row <= rows_ && faultCount < 10; ++row) {
        for (int column = 1; column <= columns_ && faultCount < 10; ++column) {
            // The cells were stored row by row: with 80 columns, column 3 of row 2 is at 80 + 3 -
            // 1 = 82.
            const Cell& was = cells_[static_cast<size_t>((row - 1) * columns_ + column - 1)];
            const CellPosition at{column, row};
            // Tells one fault for a cell, the first of character, background and foreground that
            // differs; the foreground of a blank does not matter.
            if (screen.text(column, row, 1) != was.character) {
                faults << "  at " << at << ": \"" << screen.text(column, row, 1) << "\", was \"" << was.character
                       << "\"\n";
            } else if (screen.background(column, row) != was.background) {
                faults << "  at " << at << ": background " << screen.background(column, row) << ", was "
                       << was.background << '\n';
            } else if (was.character != " " && screen.foreground(column, row) != was.foreground) {
                faults << "  at " << at << ": foreground " << screen.foreground(column, row) << ", was "
                       << was.foreground << '\n';
            } else {
                // Skips the count below for a cell that matches.
                continue;
            }
            ++faultCount;
        }
    }
    // The cursor is judged apart from the cells, so it is reported even when ten faults have ended
    // the loops.
    if (faultCount == 0 && screen.cursor() == cursor_) return testing::AssertionSuccess();
    if (screen.cursor() != cursor_) faults << "  the cursor at " << screen.cursor() << ", was at " << cursor_ << '\n';
    return testing::AssertionFailure() << "the screen differs from the earlier one:\n" << faults.str() << screen.dump();
}

}  // namespace ostov::e2e
