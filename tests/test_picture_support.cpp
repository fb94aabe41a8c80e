/*
 * Checks how a terminal's variables and answers lead to a way of showing pictures, how large the
 * picture then is, and how the window around it goes black. The mode and area rules are tables: a
 * row holds the input and the expected result, and one parameterised test runs it. The blackening
 * tests go further and read the bytes of a finished view, taking the part before the picture apart
 * into runs of spaces or single cells. The printers at the top make failed comparisons readable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/view_scale.h"
#include "images/picture_area.h"
#include "images/picture_mode.h"
#include "images/view_bytes.h"

namespace ostov::images {

using ansi::TerminalReport;
using ansi::TerminalSize;

// googletest finds PrintTo through the namespace of its argument's type, so this and the next one
// stand outside the unnamed namespace, where they would not be found.
static void PrintTo(PictureMode mode, std::ostream* out) {
    // Indexed by the enumerator's value: the names must keep the order of PictureMode, and a new
    // mode needs its name here.
    static constexpr const char* Names[] = {"Kitty", "Iterm", "Sixel", "Symbols", "None"};
    *out << Names[static_cast<int>(mode)];
}

static void PrintTo(const PictureArea& a, std::ostream* out) {
    *out << "picture " << a.width << 'x' << a.height << " over " << a.columns << 'x' << a.rows << " cells of "
         << a.cell.width << 'x' << a.cell.height << ", usable " << a.usable.width << 'x' << a.usable.height;
}

namespace {

using Variables = std::map<std::string, std::string>;

// A terminal session: its variables, and which ends are the terminal.
struct Session {
    Variables variables;
    // Both ends default to a terminal, so table rows that give only variables describe an
    // interactive session.
    bool inputIsTerminal = true;
    bool outputIsTerminal = true;
};

PictureEnvironment environmentOf(const Session& session) {
    // Behaves like getenv: null for a variable that is not set, a pointer to an empty string for
    // one set to nothing. The pointers lead into the session's own strings, so they last no longer
    // than it does.
    const auto lookup = [&](const char* name) -> const char* {
        const auto found = session.variables.find(name);
        return found != session.variables.end() ? found->second.c_str() : nullptr;
    };
    return pictureEnvironment(lookup, session.inputIsTerminal, session.outputIsTerminal);
}

// The reply that lists what a terminal can do, here reduced to whether sixels are among it.
constexpr TerminalReport attributes(bool sixel) { return {TerminalReport::Kind::DeviceAttributes, 0, 0, sixel}; }
constexpr TerminalReport kitty(bool ok) { return {TerminalReport::Kind::KittyGraphics, 0, 0, false, ok}; }
// An answer set holds the kitty reply first and the device attributes second; nullopt means that
// no such reply came.
const PictureAnswers NoAnswer{};
const PictureAnswers Sixel{std::nullopt, attributes(true)};
const PictureAnswers NoSixel{std::nullopt, attributes(false)};
const PictureAnswers KittyOk{kitty(true), attributes(false)};
const PictureAnswers KittyAndSixel{kitty(true), attributes(true)};
// A reply that says no, unlike no reply at all. Sixels are on offer here, so the choice must move
// on to them.
const PictureAnswers KittyRefused{kitty(false), attributes(true)};

// The name becomes part of the test's name, so it has to be unique in its table and made of
// letters and digits.
struct ModeCase {
    const char* name;
    Session session;
    PictureAnswers answers;
    PictureMode mode;
};

class PictureModeRules : public ::testing::TestWithParam<ModeCase> {};

TEST_P(PictureModeRules, ChooseThisMode) {
    // Tmux, screen, the Linux console and piped output give symbols first, whatever the answers.
    // Then, if the terminal can be asked, a good kitty answer wins, next an iTerm2 name, then
    // sixels, else symbols. With piped input the answers are ignored and names decide, so WezTerm
    // gives Iterm there, yet Sixel when asked and answering only for sixels.
    EXPECT_EQ(choosePictureMode(environmentOf(GetParam().session), GetParam().answers), GetParam().mode);
}

// Makes the flags in the table readable. Given second in a session it stands for keys from a pipe;
// given third, after true, for output into one.
constexpr bool Pipe = false;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, PictureModeRules, ::testing::Values(
    // Where images cannot pass, whatever anything says.
    ModeCase{"TmuxOverAnyTerminal", {{{"TMUX", "/tmp/tmux-0/default,1,0"}, {"TERM", "xterm-kitty"}}}, KittyAndSixel,
             PictureMode::Symbols},
    ModeCase{"ScreenByTerm", {{{"TERM", "screen.xterm-256color"}, {"TERM_PROGRAM", "WezTerm"}}}, KittyAndSixel,
             PictureMode::Symbols},
    ModeCase{"TmuxByTerm", {{{"TERM", "tmux-256color"}}}, KittyAndSixel, PictureMode::Symbols},
    ModeCase{"LinuxConsole", {{{"TERM", "linux"}}}, KittyAndSixel, PictureMode::Symbols},
    ModeCase{"OutputAPipe", {{{"TERM", "xterm-kitty"}}, true, Pipe}, KittyAndSixel, PictureMode::Symbols},
    // The terminal asked: its answers over its variables.
    ModeCase{"KittyAnswerWhateverTheName", {{{"TERM", "xterm-256color"}}}, KittyOk, PictureMode::Kitty},
    ModeCase{"KittyAnswerOverSixel", {{{"TERM", "xterm"}}}, KittyAndSixel, PictureMode::Kitty},
    ModeCase{"KittyAnswerInWezterm", {{{"TERM", "xterm-256color"}, {"TERM_PROGRAM", "WezTerm"}}}, KittyOk,
             PictureMode::Kitty},
    ModeCase{"KittyAnswerInAFootWindow", {{{"TERM", "foot"}}}, KittyAndSixel, PictureMode::Kitty},
    ModeCase{"XtermStartedFromAKittyShell", {{{"TERM", "xterm"}, {"KITTY_WINDOW_ID", "1"}}}, Sixel,
             PictureMode::Sixel},
    ModeCase{"KittyNameWithoutTheAnswer", {{{"TERM", "xterm-kitty"}}}, NoSixel, PictureMode::Symbols},
    ModeCase{"KittyRefusedSoSixel", {{{"TERM", "xterm-ghostty"}}}, KittyRefused, PictureMode::Sixel},
    ModeCase{"ItermByProgram", {{{"TERM", "xterm-256color"}, {"TERM_PROGRAM", "iTerm.app"}}}, Sixel,
             PictureMode::Iterm},
    ModeCase{"ItermOverSsh", {{{"TERM", "xterm-256color"}, {"LC_TERMINAL", "iTerm2"}}}, NoAnswer,
             PictureMode::Iterm},
    ModeCase{"WeztermWithoutTheKittyAnswer", {{{"TERM", "xterm-256color"}, {"TERM_PROGRAM", "WezTerm"}}}, Sixel,
             PictureMode::Sixel},
    ModeCase{"FootWithoutFourAnswered", {{{"TERM", "foot"}}}, NoSixel, PictureMode::Symbols},
    ModeCase{"XtermAnsweringFour", {{{"TERM", "xterm"}}}, Sixel, PictureMode::Sixel},
    ModeCase{"XtermWithoutFour", {{{"TERM", "xterm"}}}, NoSixel, PictureMode::Symbols},
    ModeCase{"NoAnswer", {{{"TERM", "xterm-256color"}}}, NoAnswer, PictureMode::Symbols},
    ModeCase{"NoVariablesAtAll", {}, NoAnswer, PictureMode::Symbols},
    ModeCase{"ReportsOfTheWrongKind", {{{"TERM", "xterm"}}},
             {TerminalReport{TerminalReport::Kind::CellSize, 8, 16, true, true},
              TerminalReport{TerminalReport::Kind::CellSize, 8, 16, true, true}}, PictureMode::Symbols},
    // Keys from a pipe: the terminal cannot be asked, its variables decide.
    ModeCase{"PipedKittyByTerm", {{{"TERM", "xterm-kitty"}}, Pipe}, NoAnswer, PictureMode::Kitty},
    ModeCase{"PipedGhosttyByTerm", {{{"TERM", "xterm-ghostty"}}, Pipe}, NoAnswer, PictureMode::Kitty},
    ModeCase{"PipedKittyByWindow", {{{"TERM", "xterm-256color"}, {"KITTY_WINDOW_ID", "1"}}, Pipe}, NoAnswer,
             PictureMode::Kitty},
    ModeCase{"PipedItermByProgram", {{{"TERM_PROGRAM", "iTerm.app"}}, Pipe}, NoAnswer, PictureMode::Iterm},
    ModeCase{"PipedWeztermByProgram", {{{"TERM_PROGRAM", "WezTerm"}}, Pipe}, NoAnswer, PictureMode::Iterm},
    ModeCase{"PipedFootVariant", {{{"TERM", "foot-extra"}}, Pipe}, NoAnswer, PictureMode::Sixel},
    ModeCase{"PipedMlterm", {{{"TERM", "mlterm"}}, Pipe}, NoAnswer, PictureMode::Sixel},
    ModeCase{"PipedContour", {{{"TERM", "contour"}}, Pipe}, NoAnswer, PictureMode::Sixel},
    ModeCase{"PipedSoNeverAsked", {{{"TERM", "xterm"}}, Pipe}, KittyAndSixel, PictureMode::Symbols}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PictureModeRules, TheEnvironmentDecidesAloneOnlyWhereItCan) {
    // The name alone gives Kitty here, while the table expects Symbols for the same name once the
    // terminal has answered without a kitty reply: answers outrank names.
    EXPECT_EQ(modeFromEnvironment(environmentOf({{{"TERM", "xterm-kitty"}}})), PictureMode::Kitty);
    EXPECT_EQ(modeFromEnvironment(environmentOf({{{"TERM", "linux"}}})), PictureMode::Symbols);
    // No value means that the name settles nothing, which is not the same as Symbols, a decision.
    EXPECT_EQ(modeFromEnvironment(environmentOf({{{"TERM", "xterm-256color"}}})), std::nullopt);
}

TEST(PictureModeRules, TheTerminalIsAskedOnlyWhenItCanAnswerAndImagesCanPass) {
    EXPECT_TRUE(shouldQuery(environmentOf({{{"TERM", "xterm"}}, true, true})));
    // A terminal known by name is still asked, since the name may have been inherited from another
    // terminal's shell.
    EXPECT_TRUE(shouldQuery(environmentOf({{{"TERM", "xterm-kitty"}, {"KITTY_WINDOW_ID", "1"}}, true, true})));
    // Asking needs both ends: the query goes out through the output and the answer comes back
    // among the keys.
    EXPECT_FALSE(shouldQuery(environmentOf({{{"TERM", "xterm"}}, false, true})));
    EXPECT_FALSE(shouldQuery(environmentOf({{{"TERM", "xterm"}}, true, false})));
    // Both the bare name and longer ones that begin with it must be recognised.
    for (const char* term : {"linux", "screen", "screen.xterm-256color", "tmux-256color"}) {
        EXPECT_FALSE(shouldQuery(environmentOf({{{"TERM", term}}, true, true}))) << term;
    }
    // TMUX counts even where TERM names a terminal that could show pictures.
    EXPECT_FALSE(shouldQuery(environmentOf({{{"TMUX", "x"}, {"TERM", "xterm-kitty"}}, true, true})));
}

TEST(PictureModeRules, SetButEmptyVariablesStillCount) {
    // The lookup gives a pointer to an empty string for these, not null, so the flags must come
    // from the pointer and not from the text.
    const PictureEnvironment environment = environmentOf({{{"TMUX", ""}, {"KITTY_WINDOW_ID", ""}}});
    EXPECT_TRUE(environment.tmux);
    EXPECT_TRUE(environment.kittyWindow);
}

// A parsed override, spelt out so that "auto" is not mistaken for text not understood.
std::optional<GraphicsOverride> understood(GraphicsOverride mode) { return mode; }

TEST(GraphicsMode, NamesAndAuto) {
    // The result is an optional inside an optional: the outer one is empty for text not
    // understood, the inner one for "auto". Compared with a bare nullopt, "auto" would be held
    // against the outer one and fail.
    EXPECT_EQ(parseGraphicsMode("auto"), understood(std::nullopt));
    EXPECT_EQ(parseGraphicsMode("kitty"), understood(PictureMode::Kitty));
    EXPECT_EQ(parseGraphicsMode("iterm"), understood(PictureMode::Iterm));
    EXPECT_EQ(parseGraphicsMode("sixel"), understood(PictureMode::Sixel));
    EXPECT_EQ(parseGraphicsMode("symbols"), understood(PictureMode::Symbols));
    EXPECT_EQ(parseGraphicsMode("none"), understood(PictureMode::None));
    // Names must match whole and in small letters, with no spaces trimmed. The bare nullopt below
    // is the outer one, not understood.
    for (const char* wrong : {"", "Kitty", "sixel ", "symbol", "off"}) {
        EXPECT_EQ(parseGraphicsMode(wrong), std::nullopt) << '"' << wrong << '"';
    }
}

// A view's picture: its pixels (none for the symbols), the cells it covers, m.
struct ViewArea {
    // Leaves out the cell and usable sizes, which the table gives once in its full area, so that
    // the sixel and symbols columns stay short.
    uint16_t width = 0, height = 0, columns = 0, rows = 0;
    uint8_t m = 1;
    friend bool operator==(const ViewArea&, const ViewArea&) = default;
    // m is converted to int for printing, because a uint8_t goes to a stream as a character.
    friend std::ostream& operator<<(std::ostream& out, const ViewArea& a) {
        return out << a.width << " x " << a.height << " px, " << a.columns << " x " << a.rows << " cells, m "
                   << int(a.m);
    }
};

ViewArea viewOf(const PictureArea& area) { return {area.width, area.height, area.columns, area.rows, area.scale}; }

struct AreaCase {
    const char* name;
    TerminalSize size;  // cells, and the kernel's pixels
    // Used when the window gives no usable pixels. In WindowPixelsOverTheAnswer the window gives
    // 640 / 80 = 8 by 400 / 25 = 16, which wins over the answered 10 x 20. A window of 40 pixels
    // for 80 columns would make cells of width 0, so it counts as giving none.
    std::optional<PixelSize> answeredCell;
    PictureArea area;  // kitty and iTerm2
    ViewArea sixel;
    ViewArea symbols;
    // Comes last with a default, so that only the rows about the limit have to give it.
    PixelSize sixelLimit = DefaultSixelLimit;
};

class PictureAreaTable : public ::testing::TestWithParam<AreaCase> {};

TEST_P(PictureAreaTable, GivesThisAreaInEachView) {
    const AreaCase& c = GetParam();
    const PictureWindow window{c.size, c.answeredCell, c.sixelLimit};
    // One row of the window is kept from the picture. 200 x 60 cells of 8 x 16 leave 1600 x 944
    // usable; 944 * 4 / 3 is 1258, cut to a multiple of four, 1256, so that the height is a whole
    // 942. Cells are rounded up: 1256 / 8 = 157 and 942 / 16 = 58.9, so 59.
    const PictureArea area = viewArea(PictureMode::Kitty, window);
    PictureArea expected = c.area;
    // The table does not repeat the window's own columns and rows, but the comparison covers them,
    // so they are filled in from the case.
    expected.windowColumns = c.size.columns;
    expected.windowRows = c.size.rows;
    EXPECT_EQ(area, expected);
    EXPECT_EQ(viewArea(PictureMode::Iterm, window), expected);
    // Multiplied crosswise to stay in whole numbers; it also holds for an empty picture of 0 x 0.
    EXPECT_EQ(area.width * 3, area.height * 4) << "not 4:3";
    // The limit shrinks the picture and keeps its shape. With 800 x 640 allowed, 832 x 624 becomes
    // 800 x 600, over 100 columns and 600 / 16 = 37.5, so 38 rows.
    const PictureArea sixel = viewArea(PictureMode::Sixel, window);
    EXPECT_EQ(viewOf(sixel), c.sixel) << "sixel";
    EXPECT_LE(sixel.width, c.sixelLimit.width);
    EXPECT_LE(sixel.height, c.sixelLimit.height);
    EXPECT_EQ(sixel.width * 3, sixel.height * 4) << "sixel not 4:3";
    // Symbols have no pixels, and their expected cells follow a cell twice as high as wide,
    // whatever its real size. 100 columns allow 100 * 3 / 8 = 37 rows, and 37 rows take 37 * 8 / 3
    // = 98 columns, both rounded down.
    EXPECT_EQ(viewOf(viewArea(PictureMode::Symbols, window)), c.symbols) << "symbols";
}

// The area's columns are {width, height, columns, rows, cell, usable, m}; the
// views' {width, height, columns, rows, m}.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, PictureAreaTable, ::testing::Values(
    AreaCase{"ScreenSizeAtDefaultCell", {80, 25}, std::nullopt, {512, 384, 64, 24, {8, 16}, {640, 384}, 1},
             {512, 384, 64, 24, 1}, {0, 0, 64, 24, 1}},
    AreaCase{"WindowPixelsOverTheAnswer", {80, 25, 640, 400}, PixelSize{10, 20},
             {512, 384, 64, 24, {8, 16}, {640, 384}, 1}, {512, 384, 64, 24, 1}, {0, 0, 64, 24, 1}},
    AreaCase{"LargeTerminalFilled", {200, 60, 1600, 960}, std::nullopt,
             {1256, 942, 157, 59, {8, 16}, {1600, 944}, 2}, {1000, 750, 125, 47, 2}, {0, 0, 157, 59, 1}},
    AreaCase{"AnsweredCellWhenTheWindowSaysNothing", {80, 25}, PixelSize{10, 20},
             {640, 480, 64, 24, {10, 20}, {800, 480}, 1}, {640, 480, 64, 24, 1}, {0, 0, 64, 24, 1}},
    AreaCase{"UnevenCellsRoundTheCoverUp", {100, 40}, PixelSize{9, 19},
             {900, 675, 100, 36, {9, 19}, {900, 741}, 1}, {900, 675, 100, 36, 1}, {0, 0, 98, 37, 1}},
    AreaCase{"WidthBoundHeightExact", {50, 40}, std::nullopt, {400, 300, 50, 19, {8, 16}, {400, 624}, 1},
             {400, 300, 50, 19, 1}, {0, 0, 48, 18, 1}},
    AreaCase{"WidthRoundedToAMultipleOfFour", {81, 50}, PixelSize{7, 16},
             {564, 423, 81, 27, {7, 16}, {567, 784}, 1}, {564, 423, 81, 27, 1}, {0, 0, 80, 30, 1}},
    AreaCase{"WindowSmallerThanItsCellsIgnored", {80, 25, 40, 20}, std::nullopt,
             {512, 384, 64, 24, {8, 16}, {640, 384}, 1}, {512, 384, 64, 24, 1}, {0, 0, 64, 24, 1}},
    AreaCase{"TinyTerminal", {3, 2}, std::nullopt, {20, 15, 3, 1, {8, 16}, {24, 16}, 1}, {20, 15, 3, 1, 1},
             {0, 0, 2, 1, 1}},
    AreaCase{"OneRowLeavesNoRoom", {80, 1}, std::nullopt, {0, 0, 0, 0, {8, 16}, {640, 0}, 1}, {0, 0, 0, 0, 1},
             {0, 0, 0, 0, 1}},
    AreaCase{"NoCellsAtAll", {0, 0}, std::nullopt, {0, 0, 0, 0, {8, 16}, {0, 0}, 1}, {0, 0, 0, 0, 1},
             {0, 0, 0, 0, 1}},
    AreaCase{"Cells8x16At120x40", {120, 40, 960, 640}, std::nullopt,
             {832, 624, 104, 39, {8, 16}, {960, 624}, 1}, {832, 624, 104, 39, 1}, {0, 0, 104, 39, 1}},
    AreaCase{"Cells8x17At80x25", {80, 25, 640, 425}, std::nullopt,
             {544, 408, 68, 24, {8, 17}, {640, 408}, 1}, {544, 408, 68, 24, 1}, {0, 0, 64, 24, 1}},
    AreaCase{"Cells10x20At120x40", {120, 40, 1200, 800}, std::nullopt,
             {1040, 780, 104, 39, {10, 20}, {1200, 780}, 2}, {1000, 750, 100, 38, 2}, {0, 0, 104, 39, 1}},
    AreaCase{"Cells15x30ForAProjector", {80, 25, 1204, 754}, std::nullopt,
             {960, 720, 64, 24, {15, 30}, {1200, 720}, 2}, {960, 720, 64, 24, 2}, {0, 0, 64, 24, 1}},
    AreaCase{"TmuxReports16x32", {80, 25, 1280, 800}, std::nullopt,
             {1024, 768, 64, 24, {16, 32}, {1280, 768}, 2}, {1000, 750, 63, 24, 2}, {0, 0, 64, 24, 1}},
    AreaCase{"Cells8x16At160x50", {160, 50, 1280, 800}, std::nullopt,
             {1044, 783, 131, 49, {8, 16}, {1280, 784}, 2}, {1000, 750, 125, 47, 2}, {0, 0, 130, 49, 1}},
    AreaCase{"Cells8x16At240x67", {240, 67, 1920, 1072}, std::nullopt,
             {1408, 1056, 176, 66, {8, 16}, {1920, 1056}, 2}, {1000, 750, 125, 47, 2}, {0, 0, 176, 66, 1}},
    AreaCase{"SixelLimitAnsweredLarger", {200, 60, 1600, 960}, std::nullopt,
             {1256, 942, 157, 59, {8, 16}, {1600, 944}, 2}, {1256, 942, 157, 59, 2}, {0, 0, 157, 59, 1},
             PixelSize{4096, 4096}},
    AreaCase{"SixelLimitAnsweredSmaller", {120, 40, 960, 640}, std::nullopt,
             {832, 624, 104, 39, {8, 16}, {960, 624}, 1}, {800, 600, 100, 38, 1}, {0, 0, 104, 39, 1},
             PixelSize{800, 640}},
    // Absurd words of the terminal: no picture past 4096 x 3072, no symbols past 2048 x 768 cells (a cell
    // answered past 64 x 128 is no answer: see TerminalAnswers).
    AreaCase{"WindowOf65535PixelsAt500x200", {500, 200, 65535, 65535}, std::nullopt,
             {4096, 3072, 32, 10, {131, 327}, {65500, 65073}, 6}, {1000, 750, 8, 3, 2}, {0, 0, 498, 187, 1}},
    AreaCase{"WindowOf65535PixelsAt80x25", {80, 25, 65535, 65535}, PixelSize{10, 20},
             {4096, 3072, 6, 2, {819, 2621}, {65520, 62904}, 6}, {1000, 750, 2, 1, 2}, {0, 0, 64, 24, 1}},
    AreaCase{"CellAnswerOf64x128IsTheLargestTaken", {200, 60}, PixelSize{64, 128},
             {4096, 3072, 64, 24, {64, 128}, {12800, 7552}, 6}, {1000, 750, 16, 6, 2}, {0, 0, 157, 59, 1}},
    AreaCase{"WindowOf65535Cells", {65535, 65535}, std::nullopt,
             {4096, 3072, 512, 192, {8, 16}, {65535, 65535}, 6}, {1000, 750, 125, 47, 2}, {0, 0, 2048, 768, 1}},
    AreaCase{"WindowOfOnePixelCells", {5000, 4000, 5000, 4000}, std::nullopt,
             {4096, 3072, 4096, 3072, {1, 1}, {5000, 3999}, 6}, {1000, 750, 1000, 750, 2}, {0, 0, 2048, 768, 1}},
    AreaCase{"SixelLimitAnsweredPastTheLargestPicture", {1000, 400, 8000, 6400}, std::nullopt,
             {4096, 3072, 512, 192, {8, 16}, {8000, 6384}, 6}, {4096, 3072, 512, 192, 6}, {0, 0, 1000, 375, 1},
             PixelSize{65535, 65535}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The spaces' rows before the picture: how many, and the widest.
struct SpacedRows {
    // What is counted is runs of spaces. That equals rows only because each row is blackened with
    // a single run.
    std::size_t count = 0, widest = 0;
    friend bool operator==(const SpacedRows&, const SpacedRows&) = default;
    friend std::ostream& operator<<(std::ostream& out, const SpacedRows& r) {
        return out << r.count << " rows, the widest " << r.widest;
    }
};

SpacedRows spacedRows(std::string_view bytes) {
    SpacedRows rows;
    for (std::size_t at = 0; (at = bytes.find(' ', at)) != std::string_view::npos;) {
        // A run that reaches the end of the bytes has no character after it; min turns that npos
        // into the size, so its length is right and the next search finds nothing.
        const std::size_t end = std::min(bytes.find_first_not_of(' ', at), bytes.size());
        ++rows.count;
        rows.widest = std::max(rows.widest, end - at);
        at = end;
    }
    return rows;
}

// The rest of the window goes black before the picture: with one erase where erases fill with the current
// colour, whatever the window's size; else with spaces, over no more than the largest symbols picture's
// cells and their caption row, so that a window of 65535 x 65535 cells does not cost gigabytes.
TEST(ViewBytes, TheWindowGoesBlackAtAnySize) {
    struct Case {
        const char* what;
        // Put into the area by hand, apart from the picture, which stays that of 80 x 25 cells in
        // each case.
        TerminalSize window;
        bool backgroundColourErase;
        SpacedRows spaces;
    };
    const Case cases[] = {
        {"80 x 25 cells, no bce", {80, 25}, false, {25, 80}},
        {"80 x 25 cells, bce", {80, 25}, true, {0, 0}},
        {"65535 x 65535 cells, no bce", {65535, 65535}, false, {769, 2048}},
        {"65535 x 65535 cells, bce", {65535, 65535}, true, {0, 0}},
    };
    const graphics::Drawing drawing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The picture is always made for 80 x 25, so only the window's size and the kind of erase
        // change from case to case. 65535 x 65535 is therefore a small picture in a huge window.
        PictureArea area = pixelArea({80, 25}, std::nullopt);
        area.windowColumns = c.window.columns;
        area.windowRows = c.window.rows;
        const std::string bytes = viewBytes(drawing, PictureMode::Kitty, area, ansi::ColourMode::TrueColour, {},
                                            {.backgroundColourErase = c.backgroundColourErase});
        // Everything before the first kitty command belongs to the blackening.
        const std::string_view black = std::string_view(bytes).substr(0, bytes.find("\x1b_G"));
        // Without colour erases, 80 x 25 gets 24 short runs beside the picture and one of 80 under
        // it, 25 in all. The huge window stops at 2048 columns and 768 + 1 rows. With them there
        // is no space at all.
        EXPECT_EQ(spacedRows(black), c.spaces);
        // The first colour sequence must already set a black background, or the erase or the
        // spaces after it would fill with the colour that was there before.
        const std::string_view first = black.substr(0, black.find('m') + 1);
        EXPECT_TRUE(first.ends_with("48;2;0;0;0m")) << "black first: " << testing::PrintToString(first);
        EXPECT_EQ(black.find("\x1b[2J") != std::string_view::npos, c.backgroundColourErase);
        // The cursor must be back in the top left corner, since the picture is drawn from wherever
        // it stands.
        EXPECT_TRUE(black.ends_with("\x1b[H"));
    }
}

// The cells that a blackening writes a space to: it moves the cursor (CSI row;column H), sets
// colours (CSI ... m) and writes spaces.
std::vector<std::vector<bool>> spacedCells(std::string_view bytes, uint16_t columns, uint16_t rows) {
    std::vector<std::vector<bool>> spaced(rows, std::vector<bool>(columns, false));
    // Terminal positions count from 1, the grid from 0, hence the 1 subtracted when a cell is
    // marked.
    uint32_t row = 1, column = 1;
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes.substr(at, 2) == "\x1b[") {
            // Works only for sequences that end in H or m; the result is used as an index, so one
            // of the two must follow.
            const std::size_t final = bytes.find_first_of("Hm", at + 2);
            if (bytes[final] == 'H') {
                const std::string_view parameters = bytes.substr(at + 2, final - at - 2);
                const std::size_t separator = parameters.find(';');
                // Numbers left out mean 1: CSI H alone goes to the corner, and "12;5" to row 12,
                // column 5.
                row = parameters.empty() ? 1 : std::stoul(std::string(parameters.substr(0, separator)));
                column =
                    separator == std::string_view::npos ? 1 : std::stoul(std::string(parameters.substr(separator + 1)));
            }
            at = final + 1;
        } else {
            // Spaces beyond the window are passed over, not marked. Each byte outside a sequence
            // moves the cursor one cell, which fits the plain spaces expected here.
            if (bytes[at] == ' ' && row <= rows && column <= columns) spaced[row - 1][column - 1] = true;
            ++column;
            ++at;
        }
    }
    return spaced;
}

// Where erases do not take the colour, the spaces go to the cells the picture does not cover whole,
// and only to them: an image at its own pixel size covers its whole cells (kitty, sixels), iTerm2's
// is stretched over all of its cells, the symbols fill theirs.
TEST(ViewBytes, WithoutErasesInColourOnlyTheCellsOutsideThePictureGetSpaces) {
    const struct {
        const char* what;
        PictureMode mode;
        TerminalSize window;
        // The cells covered whole, not those touched. The kitty picture reaches 942 / 16 = 58.9
        // rows down, so row 59 is partly bare and must be blackened too: 58. Sixels reach 750 / 16
        // = 46.9, so 46. iTerm2 and the symbols fill all 59 of theirs.
        uint16_t coveredColumns, coveredRows;
    } cases[] = {
        {"kitty at 200 x 60: 1256 x 942 on 8 x 16 cells", PictureMode::Kitty, {200, 60}, 157, 58},
        {"kitty at 80 x 25: 512 x 384", PictureMode::Kitty, {80, 25}, 64, 24},
        {"iTerm2 at 200 x 60", PictureMode::Iterm, {200, 60}, 157, 59},
        {"sixels at 200 x 60: 1000 x 750", PictureMode::Sixel, {200, 60}, 125, 46},
        {"symbols at 200 x 60", PictureMode::Symbols, {200, 60}, 157, 59},
    };
    const graphics::Drawing drawing;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureArea area = viewArea(c.mode, {.size = c.window, .answeredCell = PixelSize{8, 16}});
        const std::string bytes = viewBytes(drawing, c.mode, area, ansi::ColourMode::TrueColour, {}, {});
        // The bare CSI H marks the end of the blackening. The moves within it carry a row and a
        // column, so they do not match this text.
        const std::size_t blackEnd = bytes.find("\x1b[H");
        ASSERT_NE(blackEnd, std::string::npos);
        const auto spaced = spacedCells(std::string_view(bytes).substr(0, blackEnd), c.window.columns, c.window.rows);
        std::size_t wrong = 0;
        for (uint16_t row = 0; row < c.window.rows; ++row) {
            for (uint16_t column = 0; column < c.window.columns; ++column) {
                const bool covered = column < c.coveredColumns && row < c.coveredRows;
                // A cell is wrong when it is covered and has a space, or is bare and has none, so
                // equality is the fault. The count goes on for every wrong cell, but only the
                // first three are reported: a window of 200 x 60 has 12,000.
                if (spaced[row][column] == covered && wrong++ < 3) {
                    // Printed from 1, as the cursor sequences count.
                    ADD_FAILURE() << "(" << column + 1 << ", " << row + 1 << ") " << (covered ? "covered" : "left");
                }
            }
        }
        EXPECT_EQ(wrong, 0u);
    }
}

// The scale steps up half-way between multiples of 640: 959 is still 1 and 960 is 2, 1599 is 2 and
// 1600 is 3. It never falls below 1, even for a width of 0, so lines do not vanish in a small
// picture.
TEST(LineScale, GrowsAPixelEvery640PixelsAtTheNearestStep) {
    for (const auto& [width, m] : std::vector<std::pair<uint16_t, uint8_t>>{
             {0, 1}, {512, 1}, {640, 1}, {959, 1}, {960, 2}, {1256, 2}, {1599, 2}, {1600, 3}}) {
        EXPECT_EQ(graphics::lineScale(width), m) << width;
    }
}

}  // namespace
}  // namespace ostov::images
