#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "images/picture_area.h"
#include "images/picture_mode.h"

namespace ostov::images {

using ansi::TerminalReport;
using ansi::TerminalSize;

static void PrintTo(PictureMode mode, std::ostream* out) {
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
    bool inputIsTerminal = true;
    bool outputIsTerminal = true;
};

PictureEnvironment environmentOf(const Session& session) {
    const auto lookup = [&](const char* name) -> const char* {
        const auto found = session.variables.find(name);
        return found != session.variables.end() ? found->second.c_str() : nullptr;
    };
    return pictureEnvironment(lookup, session.inputIsTerminal, session.outputIsTerminal);
}

constexpr TerminalReport attributes(bool sixel) { return {TerminalReport::Kind::DeviceAttributes, 0, 0, sixel}; }
constexpr TerminalReport kitty(bool ok) { return {TerminalReport::Kind::KittyGraphics, 0, 0, false, ok}; }
const PictureAnswers NoAnswer{};
const PictureAnswers Sixel{std::nullopt, attributes(true)};
const PictureAnswers NoSixel{std::nullopt, attributes(false)};
const PictureAnswers KittyOk{kitty(true), attributes(false)};
const PictureAnswers KittyAndSixel{kitty(true), attributes(true)};
const PictureAnswers KittyRefused{kitty(false), attributes(true)};

struct ModeCase {
    const char* name;
    Session session;
    PictureAnswers answers;
    PictureMode mode;
};

class PictureModeRules : public ::testing::TestWithParam<ModeCase> {};

TEST_P(PictureModeRules, ChooseThisMode) {
    EXPECT_EQ(choosePictureMode(environmentOf(GetParam().session), GetParam().answers), GetParam().mode);
}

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
    EXPECT_EQ(modeFromEnvironment(environmentOf({{{"TERM", "xterm-kitty"}}})), PictureMode::Kitty);
    EXPECT_EQ(modeFromEnvironment(environmentOf({{{"TERM", "linux"}}})), PictureMode::Symbols);
    EXPECT_EQ(modeFromEnvironment(environmentOf({{{"TERM", "xterm-256color"}}})), std::nullopt);
}

TEST(PictureModeRules, TheTerminalIsAskedOnlyWhenItCanAnswerAndImagesCanPass) {
    EXPECT_TRUE(shouldQuery(environmentOf({{{"TERM", "xterm"}}, true, true})));
    EXPECT_TRUE(shouldQuery(environmentOf({{{"TERM", "xterm-kitty"}, {"KITTY_WINDOW_ID", "1"}}, true, true})));
    EXPECT_FALSE(shouldQuery(environmentOf({{{"TERM", "xterm"}}, false, true})));
    EXPECT_FALSE(shouldQuery(environmentOf({{{"TERM", "xterm"}}, true, false})));
    for (const char* term : {"linux", "screen", "screen.xterm-256color", "tmux-256color"}) {
        EXPECT_FALSE(shouldQuery(environmentOf({{{"TERM", term}}, true, true}))) << term;
    }
    EXPECT_FALSE(shouldQuery(environmentOf({{{"TMUX", "x"}, {"TERM", "xterm-kitty"}}, true, true})));
}

TEST(PictureModeRules, SetButEmptyVariablesStillCount) {
    const PictureEnvironment environment = environmentOf({{{"TMUX", ""}, {"KITTY_WINDOW_ID", ""}}});
    EXPECT_TRUE(environment.tmux);
    EXPECT_TRUE(environment.kittyWindow);
}

// A parsed override, spelt out so that "auto" is not mistaken for text not understood.
std::optional<GraphicsOverride> understood(GraphicsOverride mode) { return mode; }

TEST(GraphicsMode, NamesAndAuto) {
    EXPECT_EQ(parseGraphicsMode("auto"), understood(std::nullopt));
    EXPECT_EQ(parseGraphicsMode("kitty"), understood(PictureMode::Kitty));
    EXPECT_EQ(parseGraphicsMode("iterm"), understood(PictureMode::Iterm));
    EXPECT_EQ(parseGraphicsMode("sixel"), understood(PictureMode::Sixel));
    EXPECT_EQ(parseGraphicsMode("symbols"), understood(PictureMode::Symbols));
    EXPECT_EQ(parseGraphicsMode("none"), understood(PictureMode::None));
    for (const char* wrong : {"", "Kitty", "sixel ", "symbol", "off"}) {
        EXPECT_EQ(parseGraphicsMode(wrong), std::nullopt) << '"' << wrong << '"';
    }
}

struct AreaCase {
    const char* name;
    TerminalSize size;
    PixelSize windowPixels;
    std::optional<PixelSize> answeredCell;
    PictureArea area;
};

class PictureAreaTable : public ::testing::TestWithParam<AreaCase> {};

TEST_P(PictureAreaTable, GivesThisArea) {
    const AreaCase& c = GetParam();
    const PictureArea area = pictureArea(c.size, c.answeredCell, c.windowPixels);
    EXPECT_EQ(area, c.area);
    EXPECT_LE(area.width, SixelLimit);
    EXPECT_LE(area.height, SixelLimit);
    EXPECT_EQ(area.width * 3, area.height * 4) << "not 4:3";
}

// Columns are {width, height, columns, rows, cell, usable}.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, PictureAreaTable, ::testing::Values(
    AreaCase{"ScreenSizeAtDefaultCell", {80, 25}, {}, std::nullopt, {512, 384, 64, 24, {8, 16}, {640, 384}}},
    AreaCase{"WindowPixelsOverTheAnswer", {80, 25}, {640, 400}, PixelSize{10, 20},
             {512, 384, 64, 24, {8, 16}, {640, 384}}},
    AreaCase{"LargeTerminalGetsTheWholeMode", {200, 60}, {1600, 960}, std::nullopt,
             {640, 480, 80, 30, {8, 16}, {1600, 944}}},
    AreaCase{"AnsweredCellWhenTheWindowSaysNothing", {80, 25}, {0, 0}, PixelSize{10, 20},
             {640, 480, 64, 24, {10, 20}, {800, 480}}},
    AreaCase{"UnevenCellsRoundTheCoverUp", {100, 40}, {}, PixelSize{9, 19},
             {640, 480, 72, 26, {9, 19}, {900, 741}}},
    AreaCase{"WidthBoundHeightExact", {50, 40}, {}, std::nullopt, {400, 300, 50, 19, {8, 16}, {400, 624}}},
    AreaCase{"WidthRoundedToAMultipleOfFour", {81, 50}, {}, PixelSize{7, 16},
             {564, 423, 81, 27, {7, 16}, {567, 784}}},
    AreaCase{"WindowSmallerThanItsCellsIgnored", {80, 25}, {40, 20}, std::nullopt,
             {512, 384, 64, 24, {8, 16}, {640, 384}}},
    AreaCase{"TinyTerminal", {3, 2}, {}, std::nullopt, {20, 15, 3, 1, {8, 16}, {24, 16}}},
    AreaCase{"OneRowLeavesNoRoom", {80, 1}, {}, std::nullopt, {0, 0, 0, 0, {8, 16}, {640, 0}}},
    AreaCase{"NoCellsAtAll", {0, 0}, {}, std::nullopt, {0, 0, 0, 0, {8, 16}, {0, 0}}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace ostov::images
