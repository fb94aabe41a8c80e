/*
 * Follows the search report as it is revealed key by key, and checks how the options for it are
 * parsed. The first test is driven by a table: each case starts its own session, types a graph up
 * to the first draw prompt, then sends one step's keys at a time and compares the screen and
 * cursor. The expected screens are built by the same helper from a list of rows and the number
 * revealed so far, so a new case mostly needs rows and counts. The second test runs through pipes,
 * with no dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/expected_screen.h"
#include "e2e/pty_session.h"

namespace ostov::e2e {
namespace {

// The rows for the traced graph, in the order they are revealed. The total is that of the two
// lines above it, 4 + 5 = 9.
const std::vector<std::string_view> TracedRows = {
    "Ребро {2,3} имеет длину 4",
    "Ребро {2,1} имеет длину 5",
    "Сумма длин ребер = 9",
};

// The triangle with {1,3} as heavy as {1,2}: the same rows, and a second tree of the same length.
constexpr std::string_view TieGraphKeys = "\r3\r 2\r5\r3\r5\r0\r3\r4\r0\r";
// Exchanging {2,1} for {1,3} swaps one length of 5 for another, so the total stays 4 + 5 = 9. The
// last two rows are the verdict, expected only with --explain.
const std::vector<std::string_view> TieRows = {
    "Ребро {2,3} имеет длину 4",        "Ребро {2,1} имеет длину 5", "Сумма длин ребер = 9",
    "Есть другое дерево той же длины:", "ребро {1,3} вместо {2,1}",
};

// The report box as far as it has grown: its top line, the first `shown` rows, and the footer once
// every row is there.
ExpectedScreen reportSoFar(const std::vector<std::string_view>& rows, std::size_t shown) {
    const bool whole = shown == rows.size();
    const int lastRow = static_cast<int>(shown) + (whole ? 2 : 1);
    ExpectedScreen screen;
    screen.window(18, 1, 62, lastRow, 13, 0).write(18, 1, "╒═══════════ Результат поиска : ════════════╕");
    for (std::size_t i = 0; i < shown; ++i) {
        const int row = static_cast<int>(i) + 2;
        // The empty framed line goes first and the row's text over it from column 24; in the other
        // order the blanks would wipe out the text.
        screen.write(18, row, "│                                           │").write(24, row, rows[i]);
    }
    if (whole) screen.write(18, lastRow, "╘═══════════════════════════════════════════╛");
    return screen;
}

// The prompt of the tree's picture over the finished report.
ExpectedScreen underTreePrompt(const std::vector<std::string_view>& rows) {
    return withDrawPrompt(reportSoFar(rows, rows.size()));
}

constexpr CellPosition TreePromptCursor{21, 23};

// Where the report waits: at the start of the line below its last line.
CellPosition waitBelow(int lines) { return {1, lines + 1}; }

// Keys to send, then the screen and cursor that must follow before the next step may begin.
struct Step {
    std::string_view keys;
    std::string_view what;
    ExpectedScreen screen;
    CellPosition cursor;
};

struct Case {
    std::string_view what;
    std::vector<std::string> arguments;
    std::string_view graphKeys;  // from the start menu to the first draw prompt
    std::vector<Step> steps;     // the first one skips the graph's picture
    // Sent after the last step with no wait in between; `exit` and `last` describe the state once
    // the program has ended.
    std::string_view lastKeys;
    ExitStatus exit;
    ExpectedScreen last;
};

TEST(Steps, TheReportGrowsOneRowPerKeyAndEscWritesTheRest) {
    ExpectedScreen stopped = reportSoFar(TracedRows, 1);
    stopped.write(1, 3, "^C");
    // Esc has a different effect at each place. At a draw prompt it skips the picture, at a report
    // wait it writes the remaining rows, and at the continue menu it ends the program. So the
    // closing pair of Escs skips the tree's picture and then leaves. In the tie case the third key
    // takes the count from 2 rows to 5, because the total and both verdict rows arrive together;
    // with top and footer that is 7 lines.
    const Case cases[] = {
        {"one row per key, and one key more to read the total",
         {"--steps"},
         TracedGraphKeys,
         {
             {"\x1b", "the first row", reportSoFar(TracedRows, 1), waitBelow(2)},
             {" ", "the second row", reportSoFar(TracedRows, 2), waitBelow(3)},
             {"x", "the total and the footer", reportSoFar(TracedRows, 3), waitBelow(5)},
             {"\r", "the tree's prompt", underTreePrompt(TracedRows), TreePromptCursor},
         },
         "\x1b\x1b",
         ExitStatus::exited(0),
         continueMenuScreen()},
        {"Esc writes the rest at once, and the prompt follows without a wait",
         {"--steps"},
         TracedGraphKeys,
         {
             {"\x1b", "the first row", reportSoFar(TracedRows, 1), waitBelow(2)},
             {"\x1b", "the tree's prompt", underTreePrompt(TracedRows), TreePromptCursor},
         },
         "\x1b\x1b",
         ExitStatus::exited(0),
         continueMenuScreen()},
        {"the verdict comes with the total",
         {"--explain", "--steps"},
         TieGraphKeys,
         {
             {"\x1b", "the first row", reportSoFar(TieRows, 1), waitBelow(2)},
             {" ", "the second row", reportSoFar(TieRows, 2), waitBelow(3)},
             {" ", "the total, the verdict and the footer", reportSoFar(TieRows, 5), waitBelow(7)},
             {" ", "the tree's prompt", underTreePrompt(TieRows), TreePromptCursor},
         },
         "\x1b\x1b",
         ExitStatus::exited(0),
         continueMenuScreen()},
        {"Ctrl+Break at a wait stops there",
         {"--steps"},
         TracedGraphKeys,
         {{"\x1b", "the first row", reportSoFar(TracedRows, 1), waitBelow(2)}},
         "\x03",
         ExitStatus::exited(255),
         stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtySession session({.arguments = c.arguments});
        ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
        session.send(c.graphKeys);
        ASSERT_TRUE(session.waitUntil("the graph's prompt", showsDrawPrompt));
        for (const Step& step : c.steps) {
            SCOPED_TRACE(testing::Message()
                         << "after " << testing::PrintToString(std::string(step.keys)) << ": " << step.what);
            session.send(step.keys);
            // Each wait shows its whole screen at once, so the report is complete when the cursor is in place.
            ASSERT_TRUE(session.waitUntil(step.what, [&](const VirtualScreen& screen) {
                return step.screen.textShown(screen) && screen.cursor() == step.cursor;
            }));
            // The wait compares only text and cursor, so the colours are checked here, once the
            // screen has settled.
            EXPECT_TRUE(step.screen.shownBy(session.screen(), ColourMode::TrueColour));
        }
        session.send(c.lastKeys);
        EXPECT_EQ(session.waitExit(), c.exit);
        EXPECT_TRUE(c.last.textShown(session.screen())) << session.screen().dump();
    }
}

TEST(Steps, TheOptionsTakeNoValueAndAreNamedInTheHelp) {
    const PipedRun help = runPiped({"--help"}, "");
    EXPECT_NE(help.output.find("--steps"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("--explain"), std::string::npos) << help.output;
    struct Case {
        std::vector<std::string> arguments;
        std::string_view error;
    };
    const Case cases[] = {
        {{"--steps=yes"}, "ostov: у параметра «--steps» не бывает значения\n"},
        {{"--explain", "--steps", "--explain"}, "ostov: параметр «--explain» указан дважды\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const PipedRun run = runPiped(c.arguments, "");
        EXPECT_EQ(run.status, ExitStatus::exited(2));
        // Only the first line of the errors is compared, with its line break. If there is no line
        // break, npos + 1 wraps to 0 and the empty result fails the comparison.
        EXPECT_EQ(run.errors.substr(0, run.errors.find('\n') + 1), c.error);
    }
}

}  // namespace
}  // namespace ostov::e2e
