#include "platform/screen_renderer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "console/cp866.h"

namespace ostov::platform {
namespace {

// Writes UTF-8 text into the screen from (x, y) on, in one attribute.
void put(Screen& screen, uint8_t x, uint8_t y, std::string_view text, uint8_t attr = DefaultAttribute) {
    while (!text.empty()) {
        screen.cellAt(x++, y) = Cell{*unicodeToCp866(takeUtf8(text)), attr};
    }
}

std::string blankRows(int rows) {
    std::string out;
    for (int row = 1; row <= rows; ++row) {
        if (row > 1) out += "\r\n";
        out.append(ScreenWidth, ' ');
    }
    return out;
}

// A renderer that has already sent a blank screen with the cursor at (1, 1).
ScreenRenderer afterBlankFrame(ColourMode mode = ColourMode::Ansi16) {
    ScreenRenderer renderer(mode);
    renderer.render(Screen{}, {1, 1});
    return renderer;
}

TEST(ScreenRenderer, FirstFrameSendsEveryCellThenOnlyChanges) {
    ScreenRenderer renderer(ColourMode::Ansi16);
    const Screen blank{};
    EXPECT_EQ(renderer.render(blank, {1, 1}), "\x1b[H\x1b[0;37;40m" + blankRows(25) + "\x1b[H");
    EXPECT_EQ(renderer.render(blank, {1, 1}), "");
    EXPECT_EQ(renderer.render(blank, {5, 3}), "\x1b[3;5H");
}

struct DiffCase {
    const char* name;
    void (*change)(Screen&);
    ScreenPosition cursor;
    std::string_view bytes;
};

// Readable, stable names for the tables in test listings.
void PrintTo(const DiffCase& c, std::ostream* out) { *out << c.name; }

class ScreenRendererDiff : public ::testing::TestWithParam<DiffCase> {};

TEST_P(ScreenRendererDiff, SendsOnlyWhatChanged) {
    ScreenRenderer renderer = afterBlankFrame();
    Screen screen{};
    GetParam().change(screen);
    EXPECT_EQ(renderer.render(screen, GetParam().cursor), GetParam().bytes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ScreenRendererDiff, ::testing::Values(
    DiffCase{"OneCellCursorStays", [](Screen& s) { put(s, 10, 5, "A"); }, {1, 1}, "\x1b[5;10HA\x1b[H"},
    DiffCase{"OneCellCursorAfterIt", [](Screen& s) { put(s, 10, 5, "A"); }, {11, 5}, "\x1b[5;10HA"},
    DiffCase{"ContiguousCellsOneMove", [](Screen& s) { put(s, 3, 2, "abc"); }, {6, 2}, "\x1b[2;3Habc"},
    DiffCase{"GapOnARowMovesForward", [](Screen& s) { put(s, 1, 1, "a"); put(s, 5, 1, "b"); }, {6, 1},
             "a\x1b[3Cb"},
    DiffCase{"NextRowStartIsALineBreak", [](Screen& s) { put(s, 79, 1, "ab"); put(s, 1, 2, "c"); }, {2, 2},
             "\x1b[78Cab\r\nc"},
    DiffCase{"CursorOnTheLastColumnIsPlacedAgain", [](Screen& s) { put(s, 80, 1, "z"); }, {80, 1},
             "\x1b[79Cz\x1b[1;80H"},
    DiffCase{"ColourOnlyWhereItChanges", [](Screen& s) { put(s, 1, 1, "ab", 0x1E); put(s, 3, 1, "c"); }, {4, 1},
             "\x1b[93;44mab\x1b[37;40mc"},
    DiffCase{"BlinkOnAndOff", [](Screen& s) { put(s, 1, 1, "a", 0x87); put(s, 2, 1, "b"); }, {3, 1},
             "\x1b[5ma\x1b[25mb"},
    DiffCase{"TextAsUtf8", [](Screen& s) { put(s, 1, 1, "Я╔░"); }, {4, 1}, "Я╔░"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ScreenRenderer, BlanksThatOnlyChangeTheirTextColourAreNotSent) {
    ScreenRenderer renderer = afterBlankFrame();
    Screen screen{};
    put(screen, 1, 1, "  ", 0x00);  // black blanks on black: nothing to see
    put(screen, 3, 1, " ", 0x10);   // a blue blank is seen
    EXPECT_EQ(renderer.render(screen, {1, 1}), "\x1b[2C\x1b[30;44m \r");
    put(screen, 1, 1, "x", 0x00);  // a character in the kept text colour is sent
    EXPECT_EQ(renderer.render(screen, {1, 1}), "\x1b[40mx\r");
}

TEST(ScreenRenderer, EchoedCharacterIsOneByte) {
    ScreenRenderer renderer(ColourMode::Ansi16);
    Screen screen{};
    renderer.render(screen, {10, 5});
    put(screen, 10, 5, "7");
    EXPECT_EQ(renderer.render(screen, {11, 5}), "7");
}

struct ColourCase {
    uint8_t attr;
    std::string_view ansi;
    std::string_view trueColour;
};

void PrintTo(const ColourCase& c, std::ostream* out) { *out << "attribute " << int(c.attr); }

class ScreenRendererColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ScreenRendererColours, FromLightGreyOnBlack) {
    for (const ColourMode mode : {ColourMode::Ansi16, ColourMode::TrueColour}) {
        ScreenRenderer renderer = afterBlankFrame(mode);
        Screen screen{};
        put(screen, 1, 1, "x", GetParam().attr);
        const std::string_view sgr = mode == ColourMode::Ansi16 ? GetParam().ansi : GetParam().trueColour;
        EXPECT_EQ(renderer.render(screen, {2, 1}), "\x1b[" + std::string(sgr) + "mx") << int(GetParam().attr);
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
    ScreenRenderer renderer(ColourMode::TrueColour);
    EXPECT_EQ(renderer.render(Screen{}, {1, 1}),
              "\x1b[H\x1b[0;38;2;170;170;170;48;2;0;0;0m" + blankRows(25) + "\x1b[H");
}

TEST(ScreenRenderer, AfterInvalidationClearsAndSendsEverything) {
    ScreenRenderer renderer = afterBlankFrame();
    renderer.invalidate();
    EXPECT_EQ(renderer.render(Screen{}, {1, 1}), "\x1b[0m\x1b[2J\x1b[H\x1b[0;37;40m" + blankRows(25) + "\x1b[H");
}

TEST(ScreenRenderer, SizeNoticeReplacesTheScreenUntilTheNextWholeFrame) {
    ScreenRenderer renderer = afterBlankFrame();
    EXPECT_EQ(renderer.renderSizeNotice({70, 20}),
              "\x1b[0m\x1b[2J\x1b[HУвеличьте окно терминала до 80 x 25 (сейчас 70 x 20)");
    Screen screen{};
    put(screen, 1, 1, "a");
    EXPECT_EQ(renderer.render(screen, {2, 1}),
              "\x1b[0m\x1b[2J\x1b[H\x1b[0;37;40ma" + blankRows(25).substr(1) + "\x1b[1;2H");
}

TEST(ColourMode, FollowsColorterm) {
    EXPECT_EQ(colourModeFor("truecolor"), ColourMode::TrueColour);
    EXPECT_EQ(colourModeFor("24bit"), ColourMode::TrueColour);
    EXPECT_EQ(colourModeFor(nullptr), ColourMode::Ansi16);
    EXPECT_EQ(colourModeFor(""), ColourMode::Ansi16);
    EXPECT_EQ(colourModeFor("256color"), ColourMode::Ansi16);
}

}  // namespace
}  // namespace ostov::platform
