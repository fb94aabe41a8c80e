#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ansi/screen_renderer.h"
#include "ansi/terminal_capabilities.h"
#include "ansi/terminal_colours.h"
#include "console/cp866.h"
#include "console/palette.h"
#include "console/utf8.h"
#include "support/screen_text.h"
#include "support/sgr_colours.h"
#include "terminal/terminfo_capabilities.h"

namespace ostov::ansi {
namespace {

// What xterm-256color promises, as the end-to-end terminal has it.
constexpr TerminalCapabilities Xterm{.backgroundColourErase = true, .eraseCharacters = true, .scrollRegion = true};
constexpr TerminalCapabilities NoErase{};

// An attribute byte holds the text colour in bits 0 to 3, the background in bits 4 to 6 and
// blinking in bit 7. So 0x1F is text colour 15 on background 1.
constexpr uint8_t Blue = 0x1F;       // white on blue
constexpr uint8_t Yellow = 0x1E;     // yellow on blue
// Shares text colour 7 with the default attribute, so going from one to the other changes the
// background alone and needs a single colour code.
constexpr uint8_t BlueBlank = 0x17;  // light grey on blue

// Writes UTF-8 text into the screen from (x, y) on, in one attribute.
void put(Screen& screen, uint8_t x, uint8_t y, std::string_view text, uint8_t attr = DefaultAttribute) {
    // takeUtf8 takes one character off the front of the view, which is what ends the loop. The
    // text must exist in CP866, because the result is dereferenced unchecked, and must fit in the
    // row, because x does not wrap.
    while (!text.empty()) {
        screen.cellAt(x++, y) = Cell{*unicodeToCp866(takeUtf8(text)), attr};
    }
}

// Both corners are included and count from 1. The uint8_t counters end because the limits are at
// most 80 and 25; a limit of 255 would never be passed.
void fill(Screen& screen, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, Cell cell) {
    for (uint8_t y = y1; y <= y2; ++y) {
        for (uint8_t x = x1; x <= x2; ++x) screen.cellAt(x, y) = cell;
    }
}

Screen filled(uint8_t attr) {
    Screen screen;
    fill(screen, 1, 1, ScreenWidth, ScreenHeight, {' ', attr});
    return screen;
}

// The bytes of blank rows written in full. The line break stands between rows and not after the
// last one, where a line feed would scroll the terminal. For 25 rows that is 25 * 80 spaces and 24
// breaks, 2048 bytes.
std::string blankRows(int rows) {
    std::string out;
    for (int row = 1; row <= rows; ++row) {
        if (row > 1) out += "\r\n";
        out.append(ScreenWidth, ' ');
    }
    return out;
}

// A renderer that has already sent a blank screen with the cursor at (1, 1).
ScreenRenderer afterBlankFrame(TerminalCapabilities capabilities = Xterm, ColourMode mode = ColourMode::Ansi16) {
    ScreenRenderer renderer(mode, capabilities);
    // The returned bytes are dropped, since the caller needs just the renderer's memory of this
    // frame as the starting point for the next one.
    renderer.render(Screen{}, {1, 1});
    return renderer;
}

// ---- A terminal to check the bytes against -----------------------------------------

constexpr char Digits[] = "0123456789ABCDEF";

// What a terminal shows, as rows a person can read: the text; the background
// and the text colour of each cell as a hex digit of the palette ('?' for
// the terminal's own colour, '.' for the text colour of a blank, which
// nobody sees); '*' where a character blinks.
struct Seen {
    // One string per screen row in each vector, top row first. The defaulted comparison covers all
    // four, so a wrong colour fails even where the text is right.
    std::vector<std::string> text, background, foreground, blink;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails. The bars at both
// ends of a row make trailing blanks countable.
void PrintTo(const Seen& seen, std::ostream* out) {
    for (const auto* rows : {&seen.text, &seen.background, &seen.foreground, &seen.blink}) {
        for (const std::string& row : *rows) *out << "\n  |" << row << '|';
    }
}

// What the screen should look like.
Seen seenOn(const Screen& screen) {
    Seen seen;
    for (uint8_t y = 1; y <= ScreenHeight; ++y) {
        seen.text.push_back(testing::screenRow(screen, y));
        seen.background.push_back(testing::colourRow(screen, y, 'b'));
        std::string foreground = testing::colourRow(screen, y, 'f');
        std::string blink(ScreenWidth, '.');
        for (uint8_t x = 1; x <= ScreenWidth; ++x) {
            const Cell cell = screen.cellAt(x, y);
            // A blank shows no text colour, and the renderer is free to leave a stale one there,
            // so both sides of the comparison write a dot for it.
            if (cell.ch == ' ') foreground[x - 1] = '.';
            // Blinking is likewise invisible on a blank, so it is recorded for other characters
            // only, the same rule as in Emulator::seen.
            if (cell.ch != ' ' && attributeBlinks(cell.attr)) blink[x - 1] = '*';
        }
        seen.foreground.push_back(foreground);
        seen.blink.push_back(blink);
    }
    return seen;
}

// The palette entry a terminal colour names; an ANSI number and a palette
// entry name each other the same way.
char colourDigit(const VTermColor& colour, bool foreground) {
    // This test comes first because libvterm keeps a default colour as an ordinary value with a
    // flag on it. Read as plain RGB, it could pass for a palette entry. No palette digit equals
    // '?', so a cell left in the terminal's own colour fails the comparison.
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return '?';
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        // ANSI counts red as 1 and blue as 4, the palette the other way round. The table swaps
        // those two bits and is its own inverse, while bit 3 carries the bright half over. Index
        // 12 gives Swap[4] = 1 plus 8, the digit '9'.
        static constexpr uint8_t Swap[] = {0, 4, 2, 6, 1, 5, 3, 7};
        const uint8_t index = colour.indexed.idx;
        return index < 16 ? Digits[Swap[index & 7] + (index & 8)] : '!';
    }
    // True colour must match a palette entry exactly: 170, 85, 0 is found at position 6 and gives
    // '6'. Anything else becomes '!', which matches no expected digit.
    const Rgb rgb{colour.rgb.red, colour.rgb.green, colour.rgb.blue};
    const auto entry = std::find(VgaPalette.begin(), VgaPalette.end(), rgb);
    return entry == VgaPalette.end() ? '!' : Digits[entry - VgaPalette.begin()];
}

// libvterm, 80 x 25 unless told, which erases and scrolls in the current background.
class Emulator {
public:
    explicit Emulator(TerminalSize window = {})
        : vterm_(vterm_new(window.rows, window.columns)), columns_(window.columns), rows_(window.rows) {
        vterm_set_utf8(vterm_, 1);
        screen_ = vterm_obtain_screen(vterm_);
        vterm_screen_reset(screen_, 1);
    }
    ~Emulator() { vterm_free(vterm_); }
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    // Parser state, cursor and pen carry over from one call to the next, so frames have to be fed
    // in the order they were rendered.
    void feed(std::string_view bytes) {
        vterm_input_write(vterm_, bytes.data(), bytes.size());
        vterm_screen_flush_damage(screen_);
    }

    Seen seen() const {
        Seen seen;
        for (int row = 0; row < ScreenHeight; ++row) {
            std::string text, background, foreground, blink;
            for (int column = 0; column < ScreenWidth; ++column) {
                VTermScreenCell cell{};
                vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
                // libvterm reports an erased cell as 0 and a written blank as a space. Both look
                // the same on a terminal, so they are made equal here, and the comparison accepts
                // either way of blanking a cell.
                const char32_t ch = cell.chars[0] == 0 ? U' ' : cell.chars[0];
                char utf8[4];
                // The buffer has no terminator; putUtf8 returns the length that append needs. Four
                // bytes hold the longest UTF-8 character.
                text.append(utf8, putUtf8(ch, utf8));
                background += colourDigit(cell.bg, false);
                foreground += ch == U' ' ? '.' : colourDigit(cell.fg, true);
                blink += ch != U' ' && cell.attrs.blink ? '*' : '.';
            }
            seen.text.push_back(text);
            seen.background.push_back(background);
            seen.foreground.push_back(foreground);
            seen.blink.push_back(blink);
        }
        return seen;
    }

    // Without colours: the text; 'r' where a cell is in reverse video; 'b' where a character is bold; '*'
    // where it blinks; '!' where a cell has a colour of its own.
    Seen plainSeen() const {
        Seen seen;
        for (int row = 0; row < ScreenHeight; ++row) {
            std::string text, reverse, bold, blink;
            for (int column = 0; column < ScreenWidth; ++column) {
                VTermScreenCell cell{};
                vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
                const char32_t ch = cell.chars[0] == 0 ? U' ' : cell.chars[0];
                char utf8[4];
                text.append(utf8, putUtf8(ch, utf8));
                reverse += !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) ? '!' : cell.attrs.reverse ? 'r' : '.';
                bold += ch == U' ' ? '.' : !VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) ? '!' : cell.attrs.bold ? 'b' : '.';
                blink += ch != U' ' && cell.attrs.blink ? '*' : '.';
            }
            seen.text.push_back(text);
            seen.background.push_back(reverse);
            seen.foreground.push_back(bold);
            seen.blink.push_back(blink);
        }
        return seen;
    }

    // The cells outside the top-left 80 x 25 with a background other than the terminal's own, or in reverse
    // video.
    int colouredOutside() const {
        int coloured = 0;
        for (int row = 0; row < rows_; ++row) {
            for (int column = row < ScreenHeight ? ScreenWidth : 0; column < columns_; ++column) {
                VTermScreenCell cell{};
                vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
                coloured += !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) || cell.attrs.reverse;
            }
        }
        return coloured;
    }

    ScreenPosition cursor() const {
        VTermPos position{};
        vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
        // libvterm counts from 0 and the console from 1, so its top left (0, 0) becomes {1, 1}.
        return {static_cast<uint8_t>(position.col + 1), static_cast<uint8_t>(position.row + 1)};
    }

    // The colours the next character gets: text, background, blink.
    std::string pen() const {
        // The pen belongs to the terminal state and not to a cell, so a renderer that leaves the
        // wrong colours behind is caught here even when the grid is right.
        VTermState* state = vterm_obtain_state(vterm_);
        VTermValue foreground{}, background{}, blink{};
        vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foreground);
        vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &background);
        vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &blink);
        return {colourDigit(foreground.color, true), colourDigit(background.color, false), blink.boolean ? '*' : '.'};
    }

    // Without colours: bold, reverse video, blink ('!' for a colour of its own).
    std::string plainPen() const {
        VTermState* state = vterm_obtain_state(vterm_);
        VTermValue foreground{}, background{}, bold{}, reverse{}, blink{};
        vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foreground);
        vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &background);
        vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &bold);
        vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &reverse);
        vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &blink);
        if (!VTERM_COLOR_IS_DEFAULT_FG(&foreground.color) || !VTERM_COLOR_IS_DEFAULT_BG(&background.color)) return "!";
        return {bold.boolean ? 'b' : '.', reverse.boolean ? 'r' : '.', blink.boolean ? '*' : '.'};
    }

private:
    VTerm* vterm_;
    VTermScreen* screen_;
    int columns_;
    int rows_;
};

// The expected counterpart of Emulator::pen, in the same order of three characters: 0x87 gives
// "70*", 0x1E gives "E1.".
std::string penOf(uint8_t attr) {
    return {Digits[attributeForeground(attr)], Digits[attributeBackground(attr)], attributeBlinks(attr) ? '*' : '.'};
}

// After a frame the terminal shows the screen, its cursor is the console's,
// and its pen has the colours of the cell under the cursor.
void expectShown(const Emulator& terminal, const Screen& screen, ScreenPosition cursor) {
    // The three checks are EXPECTs, so one failing frame reports its grid, cursor and pen
    // together.
    EXPECT_EQ(terminal.seen(), seenOn(screen));
    EXPECT_EQ(terminal.cursor(), cursor);
    EXPECT_EQ(terminal.pen(), penOf(screen.cellAt(cursor.x, cursor.y).attr));
}

// ---- The bytes of small frames -----------------------------------------------------

TEST(ScreenRenderer, FirstFrameIsAClearInTheScreensBackgroundAndItsOtherCells) {
    struct Case {
        const char* what;
        Screen screen;
        std::string_view bytes;
    };
    Screen text{};
    put(text, 3, 2, "Hi");
    Screen blueWithText = filled(Blue);
    put(blueWithText, 3, 2, "Hi", Blue);
    Screen window{};
    // Five columns by two rows. Erasing with \x1b[5X does not move the cursor, so \x1b[B alone
    // reaches the same column of the second row.
    fill(window, 5, 2, 9, 3, {' ', Blue});
    const Case cases[] = {
        {"blank", Screen{}, "\x1b[0;37;40m\x1b[2J\x1b[H"},
        {"text on black", text, "\x1b[0;37;40m\x1b[2J\x1b[2;3HHi\x1b[H"},
        {"text on a blue screen", blueWithText, "\x1b[0;97;44m\x1b[2J\x1b[2;3HHi\x1b[H"},
        // Each row of the window erased in its colour; the pen back to the cell under the cursor.
        {"a blue window on black", window,
         "\x1b[0;37;40m\x1b[2J\x1b[2;5H\x1b[97;44m\x1b[5X\x1b[B\x1b[5X\x1b[H\x1b[37;40m"},
    };
    for (const Case& c : cases) {
        ScreenRenderer renderer(ColourMode::Ansi16, Xterm);
        EXPECT_EQ(renderer.render(c.screen, {1, 1}), c.bytes) << c.what;
        // The same frame again must cost nothing: the renderer compares with what it sent last and
        // finds cells, cursor and pen already in place.
        EXPECT_EQ(renderer.render(c.screen, {1, 1}), "") << c.what;
    }
}

// One row of the table: change is applied to a blank screen that the terminal already shows, with
// its cursor at (1, 1) and its pen light grey on black. The expected bytes are relative to that
// state, so they hold no clear and no colour that is already set.
struct DiffCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(Screen&);
    // Where the frame must leave the cursor. It decides the tail of the bytes: "A" written at (10,
    // 5) needs a closing \x1b[H for {1, 1}, and nothing for {11, 5}, where writing has already put
    // the cursor.
    ScreenPosition cursor;
    // Gaps show the choice by length. Three unchanged blanks are written as three bytes, as
    // \x1b[3C would take four, but from column 2 to column 30 the move \x1b[28C is shorter than 28
    // blanks.
    std::string_view bytes;
};

// Readable, stable names for the tables in test listings.
void PrintTo(const DiffCase& c, std::ostream* out) { *out << c.name; }

// The table also covers the last column. After a character in column 80 the terminal holds the
// wrap back, so a cursor meant to rest there is placed again with \x1b[80G, while going on to the
// next row takes a plain "\r\n".
class ScreenRendererDiff : public ::testing::TestWithParam<DiffCase> {};

TEST_P(ScreenRendererDiff, SendsOnlyWhatChanged) {
    ScreenRenderer renderer = afterBlankFrame();
    Screen screen{};
    // The screen starts equal to the one afterBlankFrame sent, so what change touches is the whole
    // difference between the two frames.
    GetParam().change(screen);
    EXPECT_EQ(renderer.render(screen, GetParam().cursor), GetParam().bytes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ScreenRendererDiff, ::testing::Values(
    DiffCase{"OneCellCursorStays", [](Screen& s) { put(s, 10, 5, "A"); }, {1, 1}, "\x1b[5;10HA\x1b[H"},
    DiffCase{"OneCellCursorAfterIt", [](Screen& s) { put(s, 10, 5, "A"); }, {11, 5}, "\x1b[5;10HA"},
    DiffCase{"ContiguousCellsOneMove", [](Screen& s) { put(s, 3, 2, "abc"); }, {6, 2}, "\x1b[2;3Habc"},
    DiffCase{"ShortGapIsWrittenAgain", [](Screen& s) { put(s, 1, 1, "a"); put(s, 5, 1, "b"); }, {6, 1},
             "a   b"},
    DiffCase{"LongGapMovesForward", [](Screen& s) { put(s, 1, 1, "a"); put(s, 30, 1, "b"); }, {31, 1},
             "a\x1b[28Cb"},
    DiffCase{"NextRowStartIsALineBreak", [](Screen& s) { put(s, 79, 1, "ab"); put(s, 1, 2, "c"); }, {2, 2},
             "\x1b[78Cab\r\nc"},
    DiffCase{"CursorOnTheLastColumnIsPlacedAgain", [](Screen& s) { put(s, 80, 1, "z"); }, {80, 1},
             "\x1b[79Cz\x1b[80G"},
    DiffCase{"ColourOnlyWhereItChanges", [](Screen& s) { put(s, 1, 1, "ab", Yellow); put(s, 3, 1, "c"); }, {4, 1},
             "\x1b[93;44mab\x1b[37;40mc"},
    DiffCase{"BlinkOnAndOff", [](Screen& s) { put(s, 1, 1, "a", 0x87); put(s, 2, 1, "b"); }, {3, 1},
             "\x1b[5ma\x1b[25mb"},
    DiffCase{"TextAsUtf8", [](Screen& s) { put(s, 1, 1, "Я╔░"); }, {4, 1}, "Я╔░"},
    DiffCase{"PenRestsOnTheColoursUnderTheCursor", [](Screen& s) { put(s, 1, 1, "x", Yellow); }, {2, 1},
             "\x1b[93;44mx\x1b[37;40m"},
    DiffCase{"BlanksAfterTextAreErased", [](Screen& s) { fill(s, 1, 1, 10, 1, {' ', Blue}); put(s, 1, 1, "x", Blue); },
             {2, 1}, "\x1b[97;44mx\x1b[9X"},
    DiffCase{"BlanksToTheRowsEndAreErasedToTheEnd", [](Screen& s) { fill(s, 41, 3, 80, 3, {' ', BlueBlank}); },
             {1, 1}, "\x1b[3;41H\x1b[44m\x1b[K\x1b[H\x1b[40m"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ScreenRenderer, BlanksThatOnlyChangeTheirTextColourAreNotSent) {
    // Two written spaces reach column 3, two bytes against four for \x1b[2C. Code 30;44 then sets
    // both colours of 0x10, and after the return to column 1 only the background has to change, to
    // 40, because text colour 0 is already in the pen.
    ScreenRenderer renderer = afterBlankFrame();
    Screen screen{};
    put(screen, 1, 1, "  ", 0x00);  // black blanks on black: nothing to see
    put(screen, 3, 1, " ", 0x10);   // a blue blank is seen
    // The pen rests on the black on black under the cursor.
    EXPECT_EQ(renderer.render(screen, {1, 1}), "  \x1b[30;44m \r\x1b[40m");
    put(screen, 1, 1, "x", 0x00);  // typed there: in the pen as it is
    EXPECT_EQ(renderer.render(screen, {1, 1}), "x\r");
}

// Nothing but the character itself may be sent, one byte for "7" and the two UTF-8 bytes for a
// Cyrillic letter. That works because each frame leaves both the cursor and the pen ready in the
// cell where the next character goes. It must hold with and without erases.
TEST(ScreenRenderer, EchoedCharacterIsOneByte) {
    // The cursor in a window whose colours are not those of the last cell written.
    Screen screen{};
    fill(screen, 10, 5, 30, 7, {' ', Blue});
    put(screen, 40, 20, "*", Yellow);
    for (const TerminalCapabilities capabilities : {Xterm, NoErase}) {
        ScreenRenderer renderer(ColourMode::Ansi16, capabilities);
        renderer.render(screen, {12, 6});
        Screen typed = screen;
        put(typed, 12, 6, "7", Blue);
        EXPECT_EQ(renderer.render(typed, {13, 6}), "7");
        put(typed, 13, 6, "Ж", Blue);
        EXPECT_EQ(renderer.render(typed, {14, 6}), "Ж");
        // Backspace: back over it, a blank, back again.
        put(typed, 13, 6, " ", Blue);
        // The cursor starts in column 14: \b goes to 13, the blank clears it and moves on to 14,
        // and the second \b returns to 13.
        EXPECT_EQ(renderer.render(typed, {13, 6}), "\b \b");
    }
}

// One clear replaces a screen of 2000 characters instead of overwriting them with blanks. No
// colour code precedes it, because the pen is already in the colours the cleared cells need, and
// the clear does not move the cursor.
TEST(ScreenRenderer, ANewScreenAfterAFullOneIsAClearAndItsText) {
    ScreenRenderer renderer(ColourMode::Ansi16, Xterm);
    Screen full{};
    fill(full, 1, 1, ScreenWidth, ScreenHeight, {'x', DefaultAttribute});
    renderer.render(full, {1, 1});
    Screen next{};
    put(next, 3, 2, "Hi");
    EXPECT_EQ(renderer.render(next, {1, 1}), "\x1b[2J\x1b[2;3HHi\x1b[H");
}

// Each row labelled by its number: "row 1" to "row 25".
Screen numberedRows() {
    Screen screen{};
    // Different text in each row makes a moved row recognisable, so there is one way to explain
    // the change as a scroll.
    for (uint8_t y = 1; y <= ScreenHeight; ++y) put(screen, 1, y, "row " + std::to_string(y));
    return screen;
}

// Rows top to bottom moved up by count, with blank rows under them.
Screen scrolledUp(Screen screen, uint8_t top, uint8_t bottom, uint8_t count) {
    // Works in place on its own copy of the screen. Going from top to bottom, it reads rows that
    // have not been overwritten yet. With rows 3 to 10 and a count of 2, row 3 takes row 5, row 8
    // takes row 10, and rows 9 and 10 become blank.
    for (uint8_t y = top; y <= bottom; ++y) {
        for (uint8_t x = 1; x <= ScreenWidth; ++x) {
            screen.cellAt(x, y) = y + count <= bottom ? screen.cellAt(x, y + count) : Cell{};
        }
    }
    return screen;
}

TEST(ScreenRenderer, RowsThatMovedUpAreScrolled) {
    struct Case {
        const char* what;
        uint8_t top, bottom, count;
        std::string_view bytes;
        TerminalSize window{};
    };
    const Case cases[] = {
        {"the whole screen, by a line feed on its last row", 1, 25, 1, "\x1b[25H\n\x1b[H"},
        {"rows 3 to 10, in a scrolling region given back after", 3, 10, 1, "\x1b[3;10r\x1b[10H\n\x1b[r\x1b[H"},
        {"rows 3 to 10 by two", 3, 10, 2, "\x1b[3;10r\x1b[10H\n\n\x1b[r\x1b[H"},
        {"the whole screen of a taller window, in a region", 1, 25, 1, "\x1b[1;25r\x1b[25H\n\x1b[r\x1b[H", {80, 30}},
        // A window wider than the screen: the row that comes in is erased right of the screen.
        {"rows 3 to 20 of a wider window",
         3,
         20,
         1,
         "\x1b[3;20r\x1b[20H\n\x1b[r\x1b[0m\x1b[20;81H\x1b[K\x1b[H\x1b[0;37;40m",
         {100, 25}},
    };
    for (const Case& c : cases) {
        ScreenRenderer renderer(ColourMode::Ansi16, Xterm, c.window);
        renderer.render(numberedRows(), {1, 1});
        EXPECT_EQ(renderer.render(scrolledUp(numberedRows(), c.top, c.bottom, c.count), {1, 1}), c.bytes) << c.what;
    }
}

TEST(ScreenRenderer, AfterInvalidationClearsAndSendsEverything) {
    ScreenRenderer renderer = afterBlankFrame();
    // Without this call the render below would return an empty string, since the screen is
    // unchanged.
    renderer.invalidate();
    EXPECT_EQ(renderer.render(Screen{}, {1, 1}), "\x1b[0;37;40m\x1b[2J\x1b[H");
}

TEST(ScreenRenderer, SizeNoticeReplacesTheScreenUntilTheNextWholeFrame) {
    ScreenRenderer renderer = afterBlankFrame();
    // The size is given as columns, then rows. The notice overwrites the terminal, so the renderer
    // forgets its last frame by itself and the next render starts with a full clear, without a
    // call to invalidate.
    EXPECT_EQ(renderer.renderSizeNotice({70, 20}),
              "\x1b[0m\x1b[2J\x1b[HУвеличьте окно терминала до 80 x 25 (сейчас 70 x 20)");
    Screen screen{};
    put(screen, 1, 1, "a");
    EXPECT_EQ(renderer.render(screen, {2, 1}), "\x1b[0;37;40m\x1b[2J\x1b[Ha");
}

// ---- Colours -----------------------------------------------------------------------

struct ColourCase {
    // Attribute of the one cell written. The two strings hold just the parameters between \x1b[
    // and m, and name only what differs from 0x07: 0x17 changes the background alone, 0x70 both
    // colours. 0x07 itself cannot be a case, as it would send no sequence at all.
    uint8_t attr;
    std::string_view ansi;
    std::string_view trueColour;
};

void PrintTo(const ColourCase& c, std::ostream* out) { *out << "attribute " << int(c.attr); }

class ScreenRendererColours : public ::testing::TestWithParam<ColourCase> {};

// Runs each attribute in both colour modes. Blinking is the same parameter 5 in both, so 0xC7
// gives "41;5" in one and "48;2;170;0;0;5" in the other.
TEST_P(ScreenRendererColours, FromLightGreyOnBlack) {
    for (const ColourMode mode : {ColourMode::Ansi16, ColourMode::TrueColour}) {
        ScreenRenderer renderer = afterBlankFrame(Xterm, mode);
        Screen screen{};
        put(screen, 1, 1, "x", GetParam().attr);
        const std::string_view sgr = mode == ColourMode::Ansi16 ? GetParam().ansi : GetParam().trueColour;
        // The cursor back on the x: the pen stays in its colours.
        EXPECT_EQ(renderer.render(screen, {1, 1}), "\x1b[" + std::string(sgr) + "mx\r") << int(GetParam().attr);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Palette, ScreenRendererColours, ::testing::Values(
    ColourCase{0x01, "34", "38;2;0;0;170"},
    ColourCase{0x02, "32", "38;2;0;170;0"},
    ColourCase{0x03, "36", "38;2;0;170;170"},
    ColourCase{0x04, "31", "38;2;170;0;0"},
    ColourCase{0x05, "35", "38;2;170;0;170"},
    ColourCase{0x06, "33", "38;2;170;85;0"},
    ColourCase{0x08, "90", "38;2;85;85;85"},
    ColourCase{0x09, "94", "38;2;85;85;255"},
    ColourCase{0x0A, "92", "38;2;85;255;85"},
    ColourCase{0x0B, "96", "38;2;85;255;255"},
    ColourCase{0x0C, "91", "38;2;255;85;85"},
    ColourCase{0x0D, "95", "38;2;255;85;255"},
    ColourCase{0x0E, "93", "38;2;255;255;85"},
    ColourCase{0x0F, "97", "38;2;255;255;255"},
    ColourCase{0x17, "44", "48;2;0;0;170"},
    ColourCase{0x67, "43", "48;2;170;85;0"},
    ColourCase{0x70, "30;47", "38;2;0;0;0;48;2;170;170;170"},
    ColourCase{0xC7, "41;5", "48;2;170;0;0;5"}
), [](const auto& info) { return "Attribute" + std::to_string(info.param.attr); });
// clang-format on

TEST(ScreenRenderer, TrueColourFirstFrameSetsTheWholeRendition) {
    ScreenRenderer renderer(ColourMode::TrueColour, Xterm);
    // Both colours are spelled out after the 0, since a reset alone would leave the terminal's own
    // colours, which need not be those of the palette.
    EXPECT_EQ(renderer.render(Screen{}, {1, 1}), "\x1b[0;38;2;170;170;170;48;2;0;0;0m\x1b[2J\x1b[H");
}

// ---- Without the promises ------------------------------------------------------------

TEST(ScreenRenderer, WithoutBothErasesEveryCellIsWritten) {
    // First frame: every cell, from the top left.
    ScreenRenderer renderer(ColourMode::Ansi16, NoErase);
    // The terminal's content is replaced cell by cell here, so the first frame needs no clear.
    EXPECT_EQ(renderer.render(Screen{}, {1, 1}), "\x1b[H\x1b[0;37;40m" + blankRows(25) + "\x1b[H");
    renderer.invalidate();
    // After an invalidation the clear is sent, yet all rows are still written: without the promise
    // to erase in the current background, cleared cells cannot be counted on to have the right
    // colour.
    EXPECT_EQ(renderer.render(Screen{}, {1, 1}), "\x1b[0m\x1b[2J\x1b[H\x1b[0;37;40m" + blankRows(25) + "\x1b[H");
    // Blanks of a new colour as spaces.
    Screen window{};
    fill(window, 5, 2, 9, 2, {' ', Blue});
    EXPECT_EQ(renderer.render(window, {1, 1}), "\x1b[2;5H\x1b[97;44m     \x1b[H\x1b[37;40m");
}

TEST(ScreenRenderer, AnyPromiseMissingSendsWhatNoPromiseDoes) {
    // Frames where each way of the terminal's own would pay: a window, a
    // full screen replaced, rows moved up.
    std::vector<Screen> frames;
    Screen window{};
    fill(window, 5, 2, 60, 12, {' ', Blue});
    frames.push_back(window);
    frames.push_back(filled(Yellow));
    frames.push_back(numberedRows());
    frames.push_back(scrolledUp(numberedRows(), 3, 20, 1));
    // The combinations that must behave as if nothing were promised. They show that one erase
    // without the other is not used, and that scrolling is not used without both erases. Both
    // erases without scrolling does change the output and is tested separately below.
    const TerminalCapabilities partial[] = {
        {.backgroundColourErase = true},
        {.eraseCharacters = true},
        {.scrollRegion = true},
        {.backgroundColourErase = true, .scrollRegion = true},
        {.eraseCharacters = true, .scrollRegion = true},
    };
    for (const TerminalCapabilities& capabilities : partial) {
        // The two renderers take the same frames in step, each remembering its own last one, so a
        // comparison covers the change from the previous frame as well as the new content.
        ScreenRenderer none(ColourMode::Ansi16, NoErase);
        ScreenRenderer some(ColourMode::Ansi16, capabilities);
        for (const Screen& frame : frames) EXPECT_EQ(some.render(frame, {1, 1}), none.render(frame, {1, 1}));
    }
    // Erasing without scrolling: the rows that moved are written again.
    ScreenRenderer noScroll(ColourMode::Ansi16, {.backgroundColourErase = true, .eraseCharacters = true});
    noScroll.render(numberedRows(), {1, 1});
    // Scrolling rows 3 to 20 needs a region that is given back with \x1b[r, so the absence of that
    // sequence shows that no region was used.
    EXPECT_EQ(noScroll.render(scrolledUp(numberedRows(), 3, 20, 1), {1, 1}).find("\x1b[r"), std::string::npos);
}

// ---- What the terminal shows -----------------------------------------------------------

// The renderers of every kind of terminal, each with its own emulator.
struct Rendering {
    const char* what;
    ColourMode mode;
    TerminalCapabilities capabilities;
};

// Partial promises are left out because AnyPromiseMissingSendsWhatNoPromiseDoes expects them to
// send the same bytes as NoErase.
constexpr Rendering Renderings[] = {
    {"xterm, 16 colours", ColourMode::Ansi16, Xterm},
    {"xterm, true colour", ColourMode::TrueColour, Xterm},
    {"erases, no scrolling region", ColourMode::Ansi16, {.backgroundColourErase = true, .eraseCharacters = true}},
    {"no erases", ColourMode::Ansi16, NoErase},
    {"no erases, true colour", ColourMode::TrueColour, NoErase},
};

struct PairCase {
    // Also serves as the test's name, so it must be unique and made of letters and digits.
    const char* what;
    // Both screens are built by functions when the test runs, which lets the table name a helper
    // or a small lambda.
    Screen (*before)();
    Screen (*after)();
    ScreenPosition cursor;
};

Screen titleWindow() {
    Screen screen{};
    fill(screen, 16, 8, 63, 13, {' ', 0x70});
    put(screen, 17, 9, "╔════════════════════════════════════════════╗", 0x70);
    put(screen, 17, 10, "║     Поиск минимального оставного дерева    ║", 0x70);
    put(screen, 17, 11, "╚════════════════════════════════════════════╝", 0x70);
    fill(screen, 24, 19, 56, 23, {' ', 0x60});
    put(screen, 25, 21, "│ESC - Выход│", 0x60);
    return screen;
}

Screen entryWindow() {
    Screen screen{};
    fill(screen, 15, 1, 64, 24, {' ', 0x47});
    // The right border moves one column between rows 9 and 10, where the number gets a second
    // digit, so the rows differ in more than their digits.
    for (uint8_t y = 3; y <= 23; ++y) put(screen, 16, y, "│  " + std::to_string(y) + "     │", 0x4E);
    put(screen, 17, 2, "Вводите вершины смежные   1-ой вершине :", 0x4F);
    return screen;
}

Screen entryWindowScrolled() {
    Screen screen = entryWindow();
    // Only the window's columns move, but the cells beside it are blank in all these rows.
    // Scrolling the full width of the terminal therefore gives the same picture, and the renderer
    // may do so.
    for (uint8_t y = 3; y <= 22; ++y) {
        for (uint8_t x = 15; x <= 64; ++x) screen.cellAt(x, y) = screen.cellAt(x, y + 1);
    }
    fill(screen, 15, 23, 64, 23, {' ', 0x47});
    put(screen, 16, 23, "│  99    │", 0x4E);
    return screen;
}

Screen bottomRightCorner() {
    Screen screen = filled(0x20);
    // Nine letters fill columns 71 to 79, so the cell at (80, 25) stays a blank on the screen's
    // background.
    put(screen, 71, 25, "lastcells", 0x2E);
    // A character in the last column leaves the terminal with a held-back wrap, which the renderer
    // must account for before it goes on to row 25 or places the cursor here.
    put(screen, 80, 24, "Z", 0x9F);  // blinking
    return screen;
}

Screen blankScreen() { return Screen{}; }

class ScreenRendererShown : public ::testing::TestWithParam<PairCase> {};

void PrintTo(const PairCase& c, std::ostream* out) { *out << c.what; }

TEST_P(ScreenRendererShown, TheTerminalShowsTheScreen) {
    for (const Rendering& rendering : Renderings) {
        SCOPED_TRACE(rendering.what);
        // Renderer and emulator are both new for each rendering, because the renderer's memory has
        // to describe what this emulator shows.
        ScreenRenderer renderer(rendering.mode, rendering.capabilities);
        Emulator terminal;
        const Screen before = GetParam().before();
        terminal.feed(renderer.render(before, {1, 1}));
        expectShown(terminal, before, {1, 1});
        const Screen after = GetParam().after();
        terminal.feed(renderer.render(after, GetParam().cursor));
        expectShown(terminal, after, GetParam().cursor);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pairs, ScreenRendererShown, ::testing::Values(
    PairCase{"TitleOnBlank", blankScreen, titleWindow, {24, 23}},
    PairCase{"EntryOverTitle", titleWindow, entryWindow, {20, 4}},
    PairCase{"TitleOverEntry", entryWindow, titleWindow, {80, 25}},
    PairCase{"EntryScrolledInItsWindow", entryWindow, entryWindowScrolled, {20, 23}},
    PairCase{"RowsScrolledUp", numberedRows, [] { return scrolledUp(numberedRows(), 2, 25, 3); }, {1, 25}},
    PairCase{"BottomRightCorner", titleWindow, bottomRightCorner, {80, 24}},
    PairCase{"ClearedToBlue", bottomRightCorner, [] { return filled(Blue); }, {40, 12}},
    PairCase{"BlankAfterAll", bottomRightCorner, blankScreen, {1, 1}}
), [](const auto& info) { return std::string(info.param.what); });
// clang-format on

// Frames as the console makes them, at random: windows with borders and
// text, echoes and backspaces, windows scrolled, clears; now and then the
// terminal's content lost to a picture or the size notice.
class RandomFrames {
public:
    // A fixed seed repeats the same steps from run to run. The distribution is left to the
    // standard library's implementation, so another library may give other steps.
    explicit RandomFrames(uint32_t seed) : random_(seed) {}

    // Changes the screen and returns what happened, for the trace.
    std::string step(ScreenRenderer& renderer, Emulator& terminal) {
        // Of the ten equally likely numbers, windows and echoes have two each; text, backspace,
        // scrolling, clearing, lost content and a bare cursor move have one each.
        switch (number(0, 9)) {
            case 0:
            case 1: {
                const auto [x1, y1, x2, y2] = rectangle();
                const uint8_t attr = attribute();
                fill(screen_, x1, y1, x2, y2, {' ', attr});
                for (uint8_t x = x1; x <= x2; ++x) screen_.cellAt(x, y1) = {cp866("═"), attr};
                cursor_ = {x1, y2};
                return "window";
            }
            case 2: {
                const uint8_t x = number(1, ScreenWidth), y = number(1, ScreenHeight);
                const std::string text = words();
                // Half of the texts keep the colours already at their first cell, as when writing
                // into an existing window.
                const uint8_t attr = number(0, 1) ? screen_.cellAt(x, y).attr : attribute();
                // Text that would pass column 80 is cut off there: the loop ends when the column
                // reaches 81.
                uint8_t column = x;
                std::string_view rest = text;
                while (!rest.empty() && column <= ScreenWidth) screen_.cellAt(column++, y) = {takeCp866(rest), attr};
                return "text";
            }
            case 3:
            case 4: {
                Cell& cell = screen_.cellAt(cursor_.x, cursor_.y);
                cell.ch = cp866(number(0, 1) ? "Ж" : "7");
                // In column 80 the cursor stays where it is instead of wrapping, so the next echo
                // replaces the same cell.
                if (cursor_.x < ScreenWidth) ++cursor_.x;
                return "echo";
            }
            case 5: {
                if (cursor_.x > 1) --cursor_.x;
                // In column 1 there is nothing to step back over, and the cell under the cursor is
                // blanked. The attribute stays in either case.
                screen_.cellAt(cursor_.x, cursor_.y).ch = ' ';
                return "backspace";
            }
            case 6: {
                auto [x1, y1, x2, y2] = rectangle();
                // Half of the scrolls cover whole rows; the others move a rectangle while the
                // cells beside it stand still, which a scroll of the terminal would move as well.
                if (number(0, 1)) x1 = 1, x2 = ScreenWidth;
                const uint8_t count = number(1, 3);
                // Taken before the loop overwrites the bottom row. The count may exceed the
                // height: for rows 4 to 6 and a count of 3, even row 4 looks for row 7, so the
                // whole rectangle becomes blank.
                const Cell blank{' ', screen_.cellAt(x1, y2).attr};
                for (uint8_t y = y1; y <= y2; ++y) {
                    for (uint8_t x = x1; x <= x2; ++x) {
                        screen_.cellAt(x, y) = y + count <= y2 ? screen_.cellAt(x, y + count) : blank;
                    }
                }
                return "scroll";
            }
            case 7:
                screen_ = filled(attribute());
                cursor_ = {number(1, ScreenWidth), number(1, ScreenHeight)};
                return "clear";
            case 8:
                if (number(0, 1)) {
                    terminal.feed("\x1b[0;41m\x1b[2J\x1b[5;5Hpicture");
                    // The picture went to the terminal behind the renderer's back. Without this
                    // call the next frame would be the difference from content, cursor and pen
                    // that are no longer there.
                    renderer.invalidate();
                    return "picture";
                }
                // No call to invalidate here: the notice is the renderer's own output, and the
                // next frame must recover from it unaided.
                terminal.feed(renderer.renderSizeNotice({70, 20}));
                return "size notice";
            default: cursor_ = {number(1, ScreenWidth), number(1, ScreenHeight)}; return "cursor";
        }
    }

    const Screen& screen() const { return screen_; }
    ScreenPosition cursor() const { return cursor_; }

private:
    struct Rectangle {
        uint8_t x1, y1, x2, y2;
    };

    uint8_t number(int low, int high) {
        // Draws from low to high, both included. The distribution is not defined for 8-bit types,
        // so it works on int; the ranges used here fit in a uint8_t.
        return static_cast<uint8_t>(std::uniform_int_distribution(low, high)(random_));
    }

    Rectangle rectangle() {
        const uint8_t x1 = number(1, ScreenWidth), y1 = number(1, ScreenHeight);
        // The second corner is drawn from the first one on, so a rectangle has at least one cell
        // and stays on the screen. Braces evaluate from left to right, which keeps the order of
        // the draws fixed.
        return {x1, y1, number(x1, ScreenWidth), number(y1, ScreenHeight)};
    }

    // Mostly the 16 text colours on the 8 backgrounds; now and then blinking.
    uint8_t attribute() { return static_cast<uint8_t>(number(0, 127) | (number(0, 9) == 0 ? 0x80 : 0)); }

    std::string words() {
        // The pieces may hold only characters found in CP866, as takeCp866 dereferences the
        // conversion unchecked. They mix letters, borders and blanks, so runs of spaces occur
        // inside text too.
        static constexpr std::string_view Words[] = {"Длина ребра", "{1,2}", " = ", "║", "Ё", "x", "  ", "┌──┐"};
        std::string text;
        for (int i = number(1, 4); i > 0; --i) text += Words[number(0, static_cast<int>(std::size(Words)) - 1)];
        return text;
    }

    // Shortens the caller's view by one character, which drives the loop in step. cp866 passes its
    // own copy of the view instead, so its caller's text is untouched.
    static uint8_t takeCp866(std::string_view& utf8) { return *unicodeToCp866(takeUtf8(utf8)); }
    static uint8_t cp866(std::string_view utf8) { return takeCp866(utf8); }

    std::mt19937 random_;
    Screen screen_{};
    ScreenPosition cursor_{1, 1};
};

// In a window larger than the screen, too, where nothing outside the screen may keep a colour: not the row a
// scroll brings in, nor an erase to the line's end, nor a clear.
TEST(ScreenRendererShown, EveryFrameOfARandomDialog) {
    for (const TerminalSize window : {TerminalSize{}, TerminalSize{100, 30}}) {
        for (const Rendering& rendering : Renderings) {
            SCOPED_TRACE(::testing::Message() << rendering.what << ", " << window.columns << " x " << window.rows);
            ScreenRenderer renderer(rendering.mode, rendering.capabilities, window);
            Emulator terminal(window);
            RandomFrames frames(7);
            std::string steps;
            for (int frame = 0; frame < 400; ++frame) {
                steps += ' ' + frames.step(renderer, terminal);
                terminal.feed(renderer.render(frames.screen(), frames.cursor()));
                ASSERT_EQ(terminal.seen(), seenOn(frames.screen())) << "frame " << frame << " after" << steps;
                ASSERT_EQ(terminal.cursor(), frames.cursor()) << "frame " << frame;
                ASSERT_EQ(terminal.pen(), penOf(frames.screen().cellAt(frames.cursor().x, frames.cursor().y).attr))
                    << "frame " << frame;
                ASSERT_EQ(terminal.colouredOutside(), 0) << "frame " << frame << " after" << steps;
            }
        }
    }
}

// ---- Without colours (NO_COLOR) ---------------------------------------------------------

constexpr TerminalCapabilities withoutColours(TerminalCapabilities capabilities) {
    capabilities.textColours = TextColours::None;
    return capabilities;
}

bool bright(uint8_t attr) { return attributeForeground(attr) >= 8; }

// What the screen should look like without colours, as Emulator::plainSeen reads it: reverse video where a
// cell's background is not black, bold where a character is bright.
Seen plainSeenOn(const Screen& screen) {
    Seen seen;
    for (uint8_t y = 1; y <= ScreenHeight; ++y) {
        seen.text.push_back(testing::screenRow(screen, y));
        std::string reverse, bold, blink;
        for (uint8_t x = 1; x <= ScreenWidth; ++x) {
            const Cell cell = screen.cellAt(x, y);
            reverse += attributeBackground(cell.attr) != 0 ? 'r' : '.';
            bold += cell.ch != ' ' && bright(cell.attr) ? 'b' : '.';
            blink += cell.ch != ' ' && attributeBlinks(cell.attr) ? '*' : '.';
        }
        seen.background.push_back(reverse);
        seen.foreground.push_back(bold);
        seen.blink.push_back(blink);
    }
    return seen;
}

std::string plainPenOf(uint8_t attr) {
    return {bright(attr) ? 'b' : '.', attributeBackground(attr) != 0 ? 'r' : '.', attributeBlinks(attr) ? '*' : '.'};
}

TEST(ScreenRendererWithoutColours, BrightTextIsBoldAndABackgroundNotBlackReverseVideo) {
    struct Case {
        uint8_t attr;
        std::string_view sgr;  // from light grey on black
    };
    const Case cases[] = {
        {0x04, ""},     // red on black: the terminal's own colours
        {0x08, "1"},    // dark grey: bright
        {0x0E, "1"},    // yellow
        {0x17, "7"},    // light grey on blue
        {0x70, "7"},    // black on light grey
        {0x20, "7"},    // black on green: a background, whatever its text
        {0x4F, "1;7"},  // white on red
        {0x87, "5"},    // blinking
        {0xC7, "7;5"},  // blinking on red
    };
    for (const TerminalCapabilities capabilities : {Xterm, NoErase}) {
        for (const ColourMode mode : {ColourMode::Ansi16, ColourMode::TrueColour}) {
            for (const Case& c : cases) {
                ScreenRenderer renderer = afterBlankFrame(withoutColours(capabilities), mode);
                Screen screen{};
                put(screen, 1, 1, "x", c.attr);
                const std::string rendition = c.sgr.empty() ? "" : "\x1b[" + std::string(c.sgr) + "m";
                EXPECT_EQ(renderer.render(screen, {1, 1}), rendition + "x\r") << int(c.attr);
            }
        }
    }
}

TEST(ScreenRendererWithoutColours, EachLookIsTurnedOffByItself) {
    ScreenRenderer renderer = afterBlankFrame(withoutColours(Xterm));
    Screen screen{};
    put(screen, 1, 1, "a", 0xCF);
    put(screen, 2, 1, "b", 0x47);
    put(screen, 3, 1, "c", 0x0F);
    put(screen, 4, 1, "d");
    EXPECT_EQ(renderer.render(screen, {5, 1}), "\x1b[1;7;5ma\x1b[22;25mb\x1b[1;27mc\x1b[22md");
}

// A blank in reverse video is never left to an erase, which leaves the terminal's own colours; the blanks on
// black are.
TEST(ScreenRendererWithoutColours, OnlyBlanksOnBlackAreErased) {
    ScreenRenderer renderer = afterBlankFrame(withoutColours(Xterm));
    Screen row{};
    put(row, 1, 1, std::string(ScreenWidth, 'x'));
    renderer.render(row, {1, 1});
    Screen box{};
    fill(box, 1, 1, 10, 1, {' ', 0x17});
    EXPECT_EQ(renderer.render(box, {1, 2}), "\x1b[7m          \x1b[27m\x1b[K\r\n");
}

// Follows reverse video through the bytes and tells an erase, a clear or a scroll made while it is on, which
// terminals do in the terminal's own colours (libvterm 0.1 alone keeps the reverse video, so its screen
// cannot tell): a line feed without its carriage return only scrolls.
class ReverseEraseFinder {
public:
    // The first such sequence in these bytes; empty where there is none.
    std::string find(std::string_view bytes) {
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            if (bytes[at] == '\n' && (at == 0 || bytes[at - 1] != '\r') && reverse_) return "a line feed";
            if (bytes.substr(at, 2) != "\x1b[") continue;
            std::size_t end = at + 2;
            while (end < bytes.size() && bytes[end] >= 0x30 && bytes[end] <= 0x3F) ++end;
            if (end == bytes.size()) break;
            const std::string_view parameters = bytes.substr(at + 2, end - at - 2);
            const char final = bytes[end];
            if (final == 'm') follow(parameters);
            if (reverse_ && (final == 'X' || final == 'K' || final == 'J'))
                return std::string(bytes.substr(at, end + 1 - at));
            at = end;
        }
        return {};
    }

private:
    void follow(std::string_view parameters) {
        while (true) {
            const std::size_t end = parameters.find(';');
            const std::string_view parameter = parameters.substr(0, end);
            if (parameter.empty() || parameter == "0" || parameter == "27") reverse_ = false;
            if (parameter == "7") reverse_ = true;
            if (end == std::string_view::npos) return;
            parameters.remove_prefix(end + 1);
        }
    }

    bool reverse_ = false;
};

// The random dialog in every kind of terminal, without colours: what the terminal shows, and not one colour
// in the bytes that brought it there.
TEST(ScreenRendererWithoutColours, EveryFrameOfARandomDialog) {
    for (const TerminalSize window : {TerminalSize{}, TerminalSize{100, 30}}) {
        for (const Rendering& rendering : Renderings) {
            SCOPED_TRACE(::testing::Message() << rendering.what << ", " << window.columns << " x " << window.rows);
            ScreenRenderer renderer(rendering.mode, withoutColours(rendering.capabilities), window);
            Emulator terminal(window);
            RandomFrames frames(11);
            ReverseEraseFinder reverseErases;
            std::string steps;
            for (int frame = 0; frame < 400; ++frame) {
                steps += ' ' + frames.step(renderer, terminal);
                const std::string bytes = renderer.render(frames.screen(), frames.cursor());
                ASSERT_EQ(sgr_colours::colourSequences(bytes), std::vector<std::string>{}) << "frame " << frame;
                ASSERT_EQ(reverseErases.find(bytes), "") << "frame " << frame << " after" << steps;
                terminal.feed(bytes);
                ASSERT_EQ(terminal.plainSeen(), plainSeenOn(frames.screen())) << "frame " << frame << " after" << steps;
                ASSERT_EQ(terminal.cursor(), frames.cursor()) << "frame " << frame;
                ASSERT_EQ(terminal.plainPen(),
                          plainPenOf(frames.screen().cellAt(frames.cursor().x, frames.cursor().y).attr))
                    << "frame " << frame;
                ASSERT_EQ(terminal.colouredOutside(), 0) << "frame " << frame << " after" << steps;
            }
        }
    }
}

// ---- What the terminal's description says ------------------------------------------------

TEST(TerminalCapabilities, ReadFromTerminfo) {
    struct Case {
        const char* term;
        bool backgroundColourErase, eraseCharacters, scrollRegion;
    };
    const Case cases[] = {
        {"xterm-256color", true, true, true},      {"vt100", false, false, true}, {"dumb", false, false, false},
        {"no-such-terminal", false, false, false}, {"", false, false, false},
    };
    for (const Case& c : cases) {
        // A name without a description yields three false values instead of an error, so such a
        // terminal is drawn the way NoErase is.
        const TerminalCapabilities found = terminal::terminalCapabilities(c.term);
        EXPECT_EQ(found.backgroundColourErase, c.backgroundColourErase) << c.term;
        EXPECT_EQ(found.eraseCharacters, c.eraseCharacters) << c.term;
        EXPECT_EQ(found.scrollRegion, c.scrollRegion) << c.term;
    }
}

TEST(ColourMode, FollowsColorterm) {
    EXPECT_EQ(colourModeFor("truecolor"), ColourMode::TrueColour);
    EXPECT_EQ(colourModeFor("24bit"), ColourMode::TrueColour);
    // Null is what getenv returns for a variable that is not set, so it has to be accepted as an
    // ordinary input.
    EXPECT_EQ(colourModeFor(nullptr), ColourMode::Ansi16);
    EXPECT_EQ(colourModeFor(""), ColourMode::Ansi16);
    EXPECT_EQ(colourModeFor("256color"), ColourMode::Ansi16);
}

TEST(TextColours, NoneWhereNoColorIsSetAndNotEmpty) {
    EXPECT_EQ(textColoursFor("1"), TextColours::None);
    EXPECT_EQ(textColoursFor("0"), TextColours::None);  // any value, as the convention has it
    EXPECT_EQ(textColoursFor(""), TextColours::Palette);
    EXPECT_EQ(textColoursFor(nullptr), TextColours::Palette);
}

// The screen and the symbols share one colour writer: ANSI numbers red
// before blue, and the bright half has codes of its own on both layers.
TEST(ColourWriter, SetsEachPaletteColourOnEachLayer) {
    struct Case {
        uint8_t colour;
        ColourLayer layer;
        ColourMode mode;
        std::string_view expected;
    };
    // For ANSI, the low three bits are swapped and added to 30 or 40, or to 90 or 100 in the
    // bright half: background 12 has 4, which becomes 1, giving 101. Bright backgrounds cannot
    // come from a screen attribute, whose background has three bits, so they are checked here.
    const Case cases[] = {
        {0, ColourLayer::Foreground, ColourMode::Ansi16, "\x1b[30m"},
        {1, ColourLayer::Foreground, ColourMode::Ansi16, "\x1b[34m"},
        {4, ColourLayer::Background, ColourMode::Ansi16, "\x1b[41m"},
        {6, ColourLayer::Background, ColourMode::Ansi16, "\x1b[43m"},
        {9, ColourLayer::Foreground, ColourMode::Ansi16, "\x1b[94m"},
        {14, ColourLayer::Foreground, ColourMode::Ansi16, "\x1b[93m"},
        {15, ColourLayer::Background, ColourMode::Ansi16, "\x1b[107m"},
        {12, ColourLayer::Background, ColourMode::Ansi16, "\x1b[101m"},
        {6, ColourLayer::Foreground, ColourMode::TrueColour, "\x1b[38;2;170;85;0m"},
        {15, ColourLayer::Background, ColourMode::TrueColour, "\x1b[48;2;255;255;255m"},
    };
    for (const Case& c : cases) {
        // The rendition collects parameters, and appendTo writes them as one sequence at the end
        // of the string. This is how several changes can share a single \x1b[...m.
        sequence::GraphicRendition rendition;
        addColour(rendition, c.mode, c.layer, c.colour);
        std::string out;
        rendition.appendTo(out);
        EXPECT_EQ(out, c.expected) << int(c.colour);
    }
}

}  // namespace
}  // namespace ostov::ansi
