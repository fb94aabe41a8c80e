/*
 * Plays whole sessions of the program in a pseudo-terminal and checks what the screen shows after
 * each group of keys. A pass is an ordered list of steps, and a step relies on the screen left by
 * the one before it, so steps can't be moved or dropped singly. The test starts a fresh session
 * per case, takes the Russian or the English pass, and lets the type held in a step's expectation
 * choose the check. A step is reached when both its contents and its cursor position match; the
 * colours of whole screens are compared after that.
 */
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
    // Vertex numbers to be found in the drawing, the same three for the graph and for its tree, as
    // a spanning tree keeps every vertex.
    std::vector<std::string_view> labels;
};

struct Step {
    // May be empty: nothing new is typed then, and the step checks one more text on the screen
    // already reached.
    std::string_view keys;
    std::string_view what;
    std::variant<TextAt, ExpectedScreen, PictureShown> shows;
    // Part of the condition waited for: a screen with the right words but the cursor elsewhere
    // doesn't count yet.
    CellPosition cursor;
};

// Where the cursor waits while a picture of 64 x 24 cells is up: below it.
constexpr CellPosition PictureCursor{1, 25};

// The text starts at column 16, which puts the colon at column 53; the first step expects the
// cursor at column 56 of row 11, inside the box.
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
    // With the weights 5, 7 and 4 the tree takes 4 and then 5, which gives the sum 9; the edge
    // {1,3} of weight 7 would close a cycle, so it isn't listed.
    ExpectedScreen screen;
    // The frame is 45 characters wide and fills columns 18 to 62; the result lines go on its blank
    // rows 2 to 4, so they are given after it.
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
    // A label's place gives the cursor's: 30 characters from column 20 on put it at column 50,
    // right behind the blank after the equals sign.
    std::vector<Step> steps = {
        {"\r", "the count box", countBox(), {56, 11}},
        {"3\r",
         "the instructions",
         TextAt{{11, 12}, " ║ Вводите для каждой j-ой вершины номера смежных с нею ║"},
         {11, 16}},
        {" ", "the box of vertex 1", TextAt{{16, 2}, " │  Вводите вершины смежные   1-ой вершине :  │"}, {20, 4}},
        {"2\r", "the weight label of {1,2}", TextAt{{20, 4}, "2     │   Длина ребра {1,2} = "}, {50, 4}},
    };
    // The weight steps go in right after the label of {1,2} appears. Whatever they type, they must
    // leave the cursor at column 20 of row 5, as the next step enters neighbour 3 on that row.
    steps.insert(steps.end(), weightSteps.begin(), weightSteps.end());
    // Each neighbour takes one row: vertex 1 uses rows 4 and 5 and its closing zero is typed on
    // row 6, then the box of vertex 2 starts again at row 4. Vertex 3 gets no box, having no
    // vertex above it, so the zero of vertex 2 leads straight to the draw prompt.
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

// The same screens in English: each box as wide as its words, on the middle column of the Russian one.
ExpectedScreen englishTitleScreen() {
    ExpectedScreen screen;
    screen.window(21, 8, 58, 13, 0, 7)
        .lines(21, 9,
               {
                   " ╔══════════════════════════════════╗",
                   " ║   Minimum spanning tree search   ║",
                   " ║  in a weighted connected graph   ║",
                   " ╚══════════════════════════════════╝",
               });
    screen.window(24, 19, 56, 23, 0, 6)
        .lines(24, 20,
               {
                   " ┌──────────┐    ┌─────────────┐",
                   " │ESC - Exit│    │ENTER - Start│",
                   " └──────────┘    └─────────────┘",
               });
    return screen;
}

// Taken by value, so the caller's screen stays as it was. An empty screen gives the prompt alone;
// the report gives both together, as its rows 1 to 5 don't meet the prompt's rows 19 to 23.
ExpectedScreen englishDrawPrompt(ExpectedScreen under) {
    under.window(24, 19, 56, 23, 0, 6)
        .lines(24, 20,
               {
                   " ┌──────────┐    ┌────────────┐",
                   " │ESC - Exit│    │ENTER - Draw│",
                   " └──────────┘    └────────────┘",
               });
    return under;
}

// Serves twice: as the last step of the English pass, and after the program has ended, when the
// same screen must still be there.
ExpectedScreen englishContinueMenu() {
    ExpectedScreen screen;
    screen.window(22, 8, 58, 12, 0, 7)
        .lines(22, 9,
               {
                   " ┌──────────┐    ┌────────────────┐",
                   " │ESC - Exit│    │ENTER - Continue│",
                   " └──────────┘    └────────────────┘",
               });
    return screen;
}
// Each cursor waits on the row under its box, at the column where the box's text starts: this box
// takes rows 20 to 22, the continue menu's rows 9 to 11.
constexpr CellPosition EnglishPromptCursor{24, 23};
constexpr CellPosition EnglishContinueCursor{22, 12};

// Types the same graph as tracedPass, but with the weight 5 written in place, as no English case
// tries a typo. A change in the program's dialogue has to be followed in both lists.
std::vector<Step> englishTracedPass() {
    ExpectedScreen count;
    // Columns 12 to 67 have the same middle as 16 to 63 in the Russian box, as both pairs add up
    // to 79. The colon falls on column 57 here, so the cursor waits at 60.
    count.window(12, 9, 67, 13, 0, 2)
        .lines(12, 10,
               {
                   " ╔════════════════════════════════════════════════════╗",
                   " ║ Enter the number of vertices in the graph :        ║",
                   " ╚════════════════════════════════════════════════════╝",
               });
    ExpectedScreen report;
    report.window(14, 1, 66, 5, 13, 0)
        .lines(14, 1,
               {
                   "╒═════════════════ Search result : ═════════════════╕",
                   "│                                                   │",
                   "│                                                   │",
                   "│                                                   │",
                   "╘═══════════════════════════════════════════════════╛",
               })
        .lines(17, 2, {"Edge {2,3} has length 4", "Edge {2,1} has length 5", "Total length = 9"});
    // The steps without keys read further rows of the instructions that the count has brought up,
    // so the cursor stays on row 16. Weights are typed from column 53, not 50, as the English
    // label is three characters longer.
    return {
        {"\r", "the count box", count, {60, 11}},
        {"3\r",
         "the instructions",
         TextAt{{13, 11}, " ╔══════════════════════════════════════════════════╗ "},
         {13, 16}},
        {"",
         "the instructions' words",
         TextAt{{13, 12}, " ║    For each vertex j, type the numbers of the    ║ "},
         {13, 16}},
        {"",
         "the instructions' words",
         TextAt{{13, 13}, " ║  vertices adjacent to it (only those above j),   ║ "},
         {13, 16}},
        {"",
         "the instructions' words",
         TextAt{{13, 14}, " ║           ending the list with a zero            ║ "},
         {13, 16}},
        {" ", "the box of vertex 1", TextAt{{16, 2}, " │  Vertices adjacent to vertex   1 :         │"}, {20, 4}},
        {"2\r", "the weight label of {1,2}", TextAt{{20, 4}, "2     │   Length of edge {1,2} = "}, {53, 4}},
        {"5\r", "the next entry row", TextAt{{30, 4}, "Length of edge {1,2} = 5        │"}, {20, 5}},
        {"3\r", "the weight label of {1,3}", TextAt{{20, 5}, "3     │   Length of edge {1,3} = "}, {53, 5}},
        {"7\r", "the next entry row", TextAt{{30, 5}, "Length of edge {1,3} = 7"}, {20, 6}},
        {"0\r", "the box of vertex 2", TextAt{{16, 2}, " │  Vertices adjacent to vertex   2 :         │"}, {20, 4}},
        {"3\r", "the weight label of {2,3}", TextAt{{20, 4}, "3     │   Length of edge {2,3} = "}, {53, 4}},
        {"4\r", "the next entry row", TextAt{{30, 4}, "Length of edge {2,3} = 4"}, {20, 5}},
        {"0\r", "the draw prompt of the graph", englishDrawPrompt(ExpectedScreen()), EnglishPromptCursor},
        {"\r", "the picture of the graph", PictureShown{{"1", "2", "3"}}, PictureCursor},
        {" ", "the report under the draw prompt of the tree", englishDrawPrompt(report), EnglishPromptCursor},
        {"\r", "the picture of the tree", PictureShown{{"1", "2", "3"}}, PictureCursor},
        {" ", "the continue menu", englishContinueMenu(), EnglishContinueCursor},
    };
}

// The traced pass from the start menu to the end, with the screens checked in the real terminal, once as
// typed without a slip, once with a weight that is refused and typed again, and once without colours
// (NO_COLOR), where not one byte the program writes sets a colour and the boxes are in reverse video; and
// in English, chosen by the locale's variables or by --lang.
TEST(TracedPass, ReportsTheTreeAndEndsAtTheContinueMenu) {
    enum class Colours : uint8_t { Palette, None };
    enum class Words : uint8_t { Russian, English };
    struct Case {
        std::string_view what;
        // Given both to the session and to the colour checks, so the screen is judged by the mode
        // the session was opened with.
        ColourMode mode;
        // Read by the Russian pass alone; the English cases leave it empty.
        std::vector<Step> weightSteps;
        Colours colours = Colours::Palette;
        Words words = Words::Russian;
        std::vector<std::string> variables{};
        std::vector<std::string> arguments{};
    };
    const std::vector<Step> withoutASlip = {
        {"5\r", "the next entry row", TextAt{{30, 4}, "Длина ребра {1,2} = 5"}, {20, 5}}};
    // In the typo case the comma is echoed at column 51 and leaves the cursor at 52. Enter then
    // blanks the answer and puts the cursor back at 50, and the last text ends in a blank to prove
    // that the comma is gone.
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
        {"in English: LANG=en_US.UTF-8",
         ColourMode::TrueColour,
         {},
         Colours::Palette,
         Words::English,
         {"LANG=en_US.UTF-8"}},
        {"in English: LANG=C.UTF-8 LANGUAGE=en",
         ColourMode::Ansi,
         {},
         Colours::Palette,
         Words::English,
         {"LANG=C.UTF-8", "LANGUAGE=en"}},
        {"in English: --lang en over LANG=ru_RU.UTF-8",
         ColourMode::TrueColour,
         {},
         Colours::Palette,
         Words::English,
         {"LANG=ru_RU.UTF-8"},
         {"--lang", "en"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool plain = c.colours == Colours::None;
        const auto shownBy = [&](const ExpectedScreen& expected, const VirtualScreen& screen) {
            return plain ? expected.shownWithoutColoursBy(screen) : expected.shownBy(screen, c.mode);
        };
        const bool english = c.words == Words::English;
        // A copy, since the case is const and NO_COLOR may have to be added.
        std::vector<std::string> variables = c.variables;
        if (plain) variables.emplace_back("NO_COLOR=1");
        PtySession session({.arguments = c.arguments, .colours = c.mode, .variables = variables});
        const ExpectedScreen title = english ? englishTitleScreen() : titleScreen();
        // ASSERT leaves the whole test, remaining cases included, when a screen never comes, since
        // later keys would meet the wrong screen. A wrong colour only fails an EXPECT, and the
        // pass goes on.
        ASSERT_TRUE(session.waitUntil("the start menu", [&](const VirtualScreen& screen) {
            return title.textShown(screen) && screen.cursor() == StartMenuCursor;
        }));
        EXPECT_TRUE(shownBy(title, session.screen()));
        for (const Step& step : english ? englishTracedPass() : tracedPass(c.weightSteps)) {
            // gtest's printer escapes control characters, so Enter reads as \r in the message.
            SCOPED_TRACE(testing::Message()
                         << "after " << testing::PrintToString(std::string(step.keys)) << ": " << step.what);
            session.send(step.keys);
            // The picture's check takes the colour mode itself and runs within the wait, so no
            // second check follows it.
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
                // Kept out of the wait, so that a wrong colour is reported as such and not as a
                // screen that never came.
                EXPECT_TRUE(shownBy(*whole, session.screen()));
            } else {
                const TextAt& shown = std::get<TextAt>(step.shows);
                ASSERT_TRUE(session.waitUntil(step.what, [&](const VirtualScreen& screen) {
                    return showsText(screen, shown) && screen.cursor() == step.cursor;
                }));
            }
        }
        // Esc at the continue menu ends the program; the checks after it read the screen as it was
        // left at exit.
        session.send("\x1b");
        EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
        EXPECT_TRUE(shownBy(english ? englishContinueMenu() : continueMenuScreen(), session.screen()));
        EXPECT_EQ(session.screen().cursor(), CursorLeftForTheShell);
        if (plain) {
            // Compared with an empty list rather than counted, so a failure prints the sequences
            // found.
            EXPECT_EQ(sgr_colours::colourSequences(session.output()), std::vector<std::string>{});
        }
    }
}

}  // namespace
}  // namespace ostov::e2e
