#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "e2e/expected_screen.h"
#include "e2e/pty_session.h"
#include "support/sgr_colours.h"

namespace ostov::e2e {
namespace {

// Keys typed, then what the screen shows once the program has taken them: a text, where it matters the
// whole screen with its colours, or a picture drawn with symbols.
struct PictureShown {
    std::vector<std::string_view> labels;
};

struct Step {
    std::string_view keys;
    std::string_view what;
    std::variant<TextAt, ExpectedScreen, PictureShown> shows;
    CellPosition cursor;
};

// Where the cursor waits while a picture of 64 x 24 cells is up: below it.
constexpr CellPosition PictureCursor{1, 25};

ExpectedScreen countBox() {
    ExpectedScreen screen;
    screen.window(16, 9, 63, 13, 0, 2)
        .lines(16, 10,
               {
                   " ╔════════════════════════════════════════════╗",
                   " ║ Введите количество вершин в графе :        ║",
                   " ╚════════════════════════════════════════════╝",
               });
    return screen;
}

// The report of the traced graph: the tree grows from the lightest edge {2,3} to vertex 1.
ExpectedScreen traceReport() {
    ExpectedScreen screen;
    screen.window(18, 1, 62, 5, 13, 0)
        .lines(18, 1,
               {
                   "╒═══════════ Результат поиска : ════════════╕",
                   "│                                           │",
                   "│                                           │",
                   "│                                           │",
                   "╘═══════════════════════════════════════════╛",
               })
        .lines(24, 2, {"Ребро {2,3} имеет длину 4", "Ребро {2,1} имеет длину 5", "Сумма длин ребер = 9"});
    return withDrawPrompt(screen);
}

// The pass of the traced graph, typed key by key: vertex count 3; for vertex 1 the neighbours 2 (weight 5)
// and 3 (weight 7); for vertex 2 the neighbour 3 (weight 4). The weight of {1,2} is typed by weightSteps.
std::vector<Step> tracedPass(const std::vector<Step>& weightSteps) {
    std::vector<Step> steps = {
        {"\r", "the count box", countBox(), {56, 11}},
        {"3\r",
         "the instructions",
         TextAt{{11, 12}, " ║ Вводите для каждой j-ой вершины номера смежных с нею ║"},
         {11, 16}},
        {" ", "the box of vertex 1", TextAt{{16, 2}, " │  Вводите вершины смежные   1-ой вершине :  │"}, {20, 4}},
        {"2\r", "the weight label of {1,2}", TextAt{{20, 4}, "2     │   Длина ребра {1,2} = "}, {50, 4}},
    };
    steps.insert(steps.end(), weightSteps.begin(), weightSteps.end());
    const std::vector<Step> rest = {
        {"3\r", "the weight label of {1,3}", TextAt{{20, 5}, "3     │   Длина ребра {1,3} = "}, {50, 5}},
        {"7\r", "the next entry row", TextAt{{30, 5}, "Длина ребра {1,3} = 7"}, {20, 6}},
        {"0\r", "the box of vertex 2", TextAt{{16, 2}, " │  Вводите вершины смежные   2-ой вершине :  │"}, {20, 4}},
        {"3\r", "the weight label of {2,3}", TextAt{{20, 4}, "3     │   Длина ребра {2,3} = "}, {50, 4}},
        {"4\r", "the next entry row", TextAt{{30, 4}, "Длина ребра {2,3} = 4"}, {20, 5}},
        {"0\r", "the draw prompt of the graph", withDrawPrompt(ExpectedScreen()), {21, 23}},
        {"\r", "the picture of the graph", PictureShown{{"1", "2", "3"}}, PictureCursor},
        {" ", "the report under the draw prompt of the tree", traceReport(), {21, 23}},
        {"\r", "the picture of the tree", PictureShown{{"1", "2", "3"}}, PictureCursor},
        {" ", "the continue menu", continueMenuScreen(), ContinueMenuCursor},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

// The traced pass from the start menu to the end, with the screens checked in the real terminal, once as
// typed without a slip, once with a weight that is refused and typed again, and once without colours
// (NO_COLOR), where not one byte the program writes sets a colour and the boxes are in reverse video.
TEST(TracedPass, ReportsTheTreeAndEndsAtTheContinueMenu) {
    enum class Colours : uint8_t { Palette, None };
    struct Case {
        std::string_view what;
        ColourMode mode;
        std::vector<Step> weightSteps;
        Colours colours = Colours::Palette;
    };
    const std::vector<Step> withoutASlip = {
        {"5\r", "the next entry row", TextAt{{30, 4}, "Длина ребра {1,2} = 5"}, {20, 5}}};
    const Case cases[] = {
        {"typed without a slip", ColourMode::TrueColour, withoutASlip},
        {"a weight with a typo, refused and typed again",
         ColourMode::Ansi,
         {{"5,", "the typo echoed", TextAt{{30, 4}, "Длина ребра {1,2} = 5,"}, {52, 4}},
          {"\r",
           "the weight asked again on its row",
           TextAt{{16, 4}, " │  2     │   Длина ребра {1,2} =             │ "},
           {50, 4}},
          {"5\r", "the next entry row", TextAt{{30, 4}, "Длина ребра {1,2} = 5 "}, {20, 5}}}},
        {"without colours", ColourMode::TrueColour, withoutASlip, Colours::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool plain = c.colours == Colours::None;
        const auto shownBy = [&](const ExpectedScreen& expected, const VirtualScreen& screen) {
            return plain ? expected.shownWithoutColoursBy(screen) : expected.shownBy(screen, c.mode);
        };
        PtySession session({.colours = c.mode,
                            .variables = plain ? std::vector<std::string>{"NO_COLOR=1"} : std::vector<std::string>{}});
        ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
        EXPECT_TRUE(shownBy(titleScreen(), session.screen()));
        for (const Step& step : tracedPass(c.weightSteps)) {
            SCOPED_TRACE(testing::Message()
                         << "after " << testing::PrintToString(std::string(step.keys)) << ": " << step.what);
            session.send(step.keys);
            if (const auto* picture = std::get_if<PictureShown>(&step.shows)) {
                ASSERT_TRUE(session.waitUntil(step.what, [&](const VirtualScreen& screen) {
                    const bool shown = plain ? showsPlainSymbolsPicture(screen, picture->labels)
                                             : showsSymbolsPicture(screen, c.mode, picture->labels);
                    return shown && screen.cursor() == step.cursor;
                }));
            } else if (const auto* whole = std::get_if<ExpectedScreen>(&step.shows)) {
                ASSERT_TRUE(session.waitUntil(step.what, [&](const VirtualScreen& screen) {
                    return whole->textShown(screen) && screen.cursor() == step.cursor;
                }));
                EXPECT_TRUE(shownBy(*whole, session.screen()));
            } else {
                const TextAt& shown = std::get<TextAt>(step.shows);
                ASSERT_TRUE(session.waitUntil(step.what, [&](const VirtualScreen& screen) {
                    return showsText(screen, shown) && screen.cursor() == step.cursor;
                }));
            }
        }
        session.send("\x1b");
        EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
        EXPECT_TRUE(shownBy(continueMenuScreen(), session.screen()));
        EXPECT_EQ(session.screen().cursor(), CursorLeftForTheShell);
        if (plain) {
            EXPECT_EQ(sgr_colours::colourSequences(session.output()), std::vector<std::string>{});
        }
    }
}

}  // namespace
}  // namespace ostov::e2e
