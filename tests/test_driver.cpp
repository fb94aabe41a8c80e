#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/program_stop.h"
#include "driver/run_program.h"
#include "graph/graph_store.h"
#include "graphics/graphics.h"
#include "support/recorded_display.h"
#include "support/scripted_keyboard.h"
#include "support/screen_text.h"

namespace ostov {
namespace {

using testing::RecordedDisplay;
using testing::ScriptedKeyboard;
using Lines = std::vector<std::string>;

const Lines StartScreen = {
    "", "", "", "", "", "", "", "",
    "                ╔════════════════════════════════════════════╗",
    "                ║     Поиск минимального оставного дерева    ║",
    "                ║       в нагруженном связанном графе        ║",
    "                ╚════════════════════════════════════════════╝",
    "", "", "", "", "", "", "",
    "                        ┌───────────┐    ┌────────────┐",
    "                        │ESC - Выход│    │ENTER - Вход│",
    "                        └───────────┘    └────────────┘",
    "", "", "",
};

const Lines ContinueScreen = {
    "", "", "", "", "", "", "", "",
    "                     ┌───────────┐    ┌──────────────────┐",
    "                     │ESC - Выход│    │ENTER - Продолжить│",
    "                     └───────────┘    └──────────────────┘",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "",
};

// Background digits of a screen whose only coloured boxes are the given ones.
std::string backgroundRow(uint8_t y, const std::vector<std::array<uint8_t, 5>>& boxes) {
    std::string row(ScreenWidth, '0');
    for (const auto& [x1, y1, x2, y2, colour] : boxes) {
        if (y >= y1 && y <= y2) {
            for (uint8_t x = x1; x <= x2; ++x) row[x - 1] = static_cast<char>('0' + colour);
        }
    }
    return row;
}

void expectScreen(const Screen& screen, const Lines& lines, const std::vector<std::array<uint8_t, 5>>& boxes) {
    EXPECT_EQ(testing::screenLines(screen), lines);
    for (uint8_t y = 1; y <= ScreenHeight; ++y) {
        EXPECT_EQ(testing::colourRow(screen, y, 'b'), backgroundRow(y, boxes)) << "background of row " << int(y);
    }
    for (const auto& [x1, y1, x2, y2, colour] : boxes) {
        for (uint8_t y = y1; y <= y2; ++y) {
            EXPECT_EQ(testing::colourRow(screen, y, 'f').substr(x1 - 1, x2 - x1 + 1), std::string(x2 - x1 + 1, '0'))
                << "text colour of row " << int(y);
        }
    }
}

// A one-vertex pass: the count, a key at the instructions, Esc at both draw prompts.
constexpr const char* OneVertexPass = "1\r \x1b\x1b";

struct DriverTest : ::testing::Test {
    ScriptedKeyboard keys;
    Console console{keys};
    RecordedDisplay display;
    graphics::Graphics graphics{console, display};
    GraphStore store;
};

TEST_F(DriverTest, StartScreenWaitsForOneKeyAndEscEndsTheProgram) {
    keys.key(27);
    runProgram(console, graphics, store);
    expectScreen(keys.lastScreen(), StartScreen, {{16, 8, 63, 13, 7}, {24, 19, 56, 23, 6}});
    EXPECT_EQ(keys.lastCursor(), (ScreenPosition{24, 23}));
    EXPECT_EQ(console.screen(), keys.lastScreen());  // the screen stays as it was
}

TEST_F(DriverTest, AnyOtherKeyRunsAPassAndTheContinueMenuStandsAlone) {
    for (const uint8_t key : {uint8_t{13}, uint8_t{' '}, uint8_t{'q'}, uint8_t{'7'}}) {
        ScriptedKeyboard script;
        Console run(script);
        RecordedDisplay noPictures;
        graphics::Graphics runGraphics(run, noPictures);
        GraphStore fresh;
        script.key(key).type(OneVertexPass).key(27);
        runProgram(run, runGraphics, fresh);
        EXPECT_EQ(script.keysLeft(), 0u);
        EXPECT_TRUE(noPictures.calls().empty());
        expectScreen(script.lastScreen(), ContinueScreen, {{21, 8, 59, 12, 7}});
        EXPECT_EQ(script.lastCursor(), (ScreenPosition{21, 12}));
    }
}

TEST_F(DriverTest, ExtendedKeysAnswerTheMenusAndTheirSecondCodeTheNextWait) {
    // F1 starts the first pass. Down closes its tree picture, and its second
    // code answers the continue menu, so the second pass starts at once.
    keys.extended(59).type("1\r \x1b\r").extended(80).type(OneVertexPass).key(27);
    runProgram(console, graphics, store);
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(display.showCount(), 1u);
    expectScreen(console.screen(), ContinueScreen, {{21, 8, 59, 12, 7}});
}

TEST_F(DriverTest, AnExtendedKeyClosingTheGraphPictureAnswersTheTreePrompt) {
    // Down closes the graph picture; its second code shows the tree at once.
    keys.key(13).type("1\r \r").extended(80).key(13).key(27);
    runProgram(console, graphics, store);
    EXPECT_EQ(keys.keysLeft(), 0u);
    using Call = RecordedDisplay::Call;
    const std::vector<Call> twoPictures = {Call::Open, Call::Show, Call::Close, Call::Open, Call::Show, Call::Close};
    EXPECT_EQ(display.calls(), twoPictures);
}

TEST_F(DriverTest, APassShowsTheGraphThenTheTreeEachUntilAKey) {
    // The triangle 1-2 (5), 1-3 (7), 2-3 (4): its tree drops 1-3.
    keys.key(13).type("3\r ").type("2 5 3 7 0\r").type("3 4 0\r");
    keys.type("\r").key('x').type("\r").key('y').key(27);
    runProgram(console, graphics, store);
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(display.showCount(), 2u);
    EXPECT_EQ(display.closeCount(), 2u);
    // The tree picture stays readable after the pass: its two edges, each from both ends.
    const graphics::Picture& tree = graphics.picture();
    uint16_t lines = 0;
    for (uint16_t i = 0; i < tree.callCount; ++i) lines += tree.calls[i].kind == graphics::DrawCall::Kind::Line;
    EXPECT_EQ(lines, 4);
    expectScreen(console.screen(), ContinueScreen, {{21, 8, 59, 12, 7}});
}

TEST_F(DriverTest, NumbersLeftOnALineWaitThroughThePassAndCountTheNextGraph) {
    // The last line of the first graph ends with a 2: the menus and prompts
    // read single keys, so it stays pending and the second pass starts with
    // two vertices, over a store that still holds the first graph. Each
    // picture takes an Enter to show it and one to close it.
    keys.key(13).type("3\r ").type("2 5 3 7 0\r").type("3 4 0 2\r").type("\r\r\r\r\r");
    keys.type(" ").type("2 9 0\r").type("\r\r");
    try {
        runProgram(console, graphics, store);
    } catch (const ProgramStop&) {
    }
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(store.vertexCount, 2);
    const Screen& report = keys.lastScreen();  // at the tree's draw prompt
    EXPECT_EQ(testing::screenText(report, 18, 62, 2), "│     Ребро {1,2} имеет длину 9             │");
    EXPECT_EQ(testing::screenText(report, 18, 62, 3), "│     Сумма длин ребер = 9                  │");
    EXPECT_EQ(testing::screenText(report, 18, 62, 4), "╘═══════════════════════════════════════════╛");
}

TEST_F(DriverTest, CtrlBreakAtAMenuStops) {
    keys.ctrlBreak();
    try {
        runProgram(console, graphics, store);
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.code(), ExitCode::Break);
    }
    // The line break on the menu's last row scrolls the menu window up.
    EXPECT_EQ(testing::screenText(console.screen(), 24, 26, 22), "^C ");
    EXPECT_EQ(console.cursor(), (ScreenPosition{24, 23}));
}

}  // namespace
}  // namespace ostov
