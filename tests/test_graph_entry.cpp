/*
 * Plays scripted keys into the graph entry dialog and compares screen text, colours, cursor,
 * stored graph and bell count with expected values. waitAfter lets a script run out and returns
 * what the screen showed at that key wait; tests of a finished graph run a whole dialog on their
 * own Console and check that no key is left. The scripts share one order: the count, a key that
 * dismisses the instructions, then for each vertex but the last its neighbours with weights,
 * closed by 0.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/program_stop.h"
#include "graph/graph_entry.h"
#include "support/screen_text.h"
#include "support/scripted_keyboard.h"

namespace ostov {

static void PrintTo(ScreenPosition position, std::ostream* out) {
    *out << "(" << int(position.x) << ", " << int(position.y) << ")";
}

namespace {

using testing::colourRow;
using testing::screenLines;
using testing::ScriptedKeyboard;

// The screen and cursor at the key wait where the script runs out.
struct Wait {
    Screen screen;
    ScreenPosition cursor;
};

// The dialog throws ProgramStop when it asks for a key the script no longer has, so the script
// must stop short of a whole dialog.
Wait waitAfter(std::string_view typed) {
    ScriptedKeyboard keys(typed);
    Console console(keys);
    EXPECT_THROW(enterGraph(console), ProgramStop) << "the dialog ended before the script did";
    return {keys.lastScreen(), keys.lastCursor()};
}

// The 25 screen lines with the window's rows, from its row `top`, starting in screen column `left`.
std::vector<std::string> golden(uint8_t left, uint8_t top, const std::vector<std::string>& rows) {
    std::vector<std::string> lines(ScreenHeight);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // An empty row stays an empty string, without the left margin, because blank screen lines
        // compare as empty. With left 16 and top 9, rows[1] gets 15 blanks in front and goes to
        // lines[9], which is screen row 10.
        if (!rows[r].empty()) lines[top - 1 + r] = std::string(left - 1, ' ') + rows[r];
    }
    return lines;
}

// Every row of the window x1..x2, y1..y2 in `inside`, the rest of the screen in `outside`.
void expectColours(const Screen& screen, char which, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, char inside,
                   char outside) {
    // For the window columns 16 to 63 this makes 15 cells outside, 48 inside and 17 outside, the
    // 80 of a screen row.
    const std::string band =
        std::string(x1 - 1, outside) + std::string(x2 - x1 + 1, inside) + std::string(ScreenWidth - x2, outside);
    for (uint8_t y = 1; y <= ScreenHeight; ++y) {
        EXPECT_EQ(colourRow(screen, y, which), y >= y1 && y <= y2 ? band : std::string(ScreenWidth, outside))
            << which << " row " << int(y);
    }
}

// An entry row of vertex i with neighbour v typed one per line, and its weight w once taken.
std::string neighbourRow(int i, int v, std::optional<int> w) {
    const std::string typed = std::to_string(v);
    const std::string weight = w ? std::to_string(*w) : "";
    // The label's width is counted in characters below because its Cyrillic letters take two bytes
    // each in UTF-8, so size() would be too large. Its fixed part has 18 characters; {1,2} = 5
    // adds three digits, which leaves 32 - 21 = 11 blanks before the frame.
    const std::string label = "Длина ребра {" + std::to_string(i) + "," + typed + "} = " + weight;
    // Cells 12..46 hold three blanks, the label with the weight, and blanks to the frame.
    const std::size_t labelCells = 18 + std::to_string(i).size() + typed.size() + weight.size();
    return " │  " + typed + std::string(6 - typed.size(), ' ') + "│   " + label + std::string(32 - labelCells, ' ') +
           "│";
}

// The row of vertex i's neighbour v whose weight is asked.
std::string askedRow(int i, int v) { return neighbourRow(i, v, std::nullopt); }

const std::string VertexTop = " ┌────────────────────────────────────────────┐";
const std::string Divider = " ├────────┬───────────────────────────────────┤";
const std::string FreshRow = " │        │                                   │";

std::string header(int i) {
    const std::string number = std::to_string(i);
    return " │  Вводите вершины смежные " + std::string(3 - number.size(), ' ') + number + "-ой вершине :  │";
}

TEST(GraphEntry, CountBoxInBlackOnGreen) {
    const Wait wait = waitAfter("");
    const std::vector<std::string> rows = {
        "",
        " ╔════════════════════════════════════════════╗",
        " ║ Введите количество вершин в графе :        ║",
        " ╚════════════════════════════════════════════╝",
    };
    EXPECT_EQ(screenLines(wait.screen), golden(16, 9, rows));
    EXPECT_EQ(wait.cursor, (ScreenPosition{56, 11}));
    expectColours(wait.screen, 'b', 16, 9, 63, 13, '2', '0');
    expectColours(wait.screen, 'f', 16, 9, 63, 13, '0', '7');
}

TEST(GraphEntry, RefusedCountDrawsTheBoxAgain) {
    const Wait first = waitAfter("");
    // 261, -251 and $FFFFFF05 all have the low byte 5 and would pass as a count of 5 if the value
    // were cut to a byte before the range check.
    for (const char* typed : {"0", "61", "261", "-251", "256", "x", "3.5", "$FFFFFF05"}) {
        const Wait again = waitAfter(std::string(typed) + "\r");
        EXPECT_EQ(again.screen, first.screen) << typed;
        EXPECT_EQ(again.cursor, first.cursor) << typed;
    }
    // A well-formed refused count keeps the rest of its line, which answers at once; a typo drops it.
    EXPECT_EQ(waitAfter("0 2\r").screen, waitAfter("2\r").screen);
    EXPECT_EQ(waitAfter("x 2\r").screen, first.screen);
}

TEST(GraphEntry, InstructionsInRedOnGrey) {
    // The script stops at the key wait of the instructions, so their window is still up and
    // nothing of the count box may remain around it.
    const Wait wait = waitAfter("3\r");
    const std::vector<std::string> rows = {
        "",
        " ╔══════════════════════════════════════════════════════╗",
        " ║ Вводите для каждой j-ой вершины номера смежных с нею ║",
        " ║     вершин (только те номера которых больше j)       ║",
        " ║           заканчивая перечень вводом нуля            ║",
        " ╚══════════════════════════════════════════════════════╝",
    };
    EXPECT_EQ(screenLines(wait.screen), golden(11, 10, rows));
    expectColours(wait.screen, 'b', 11, 10, 68, 16, '7', '0');
    expectColours(wait.screen, 'f', 11, 10, 68, 16, '4', '0');
}

TEST(GraphEntry, TracedPassRowByRow) {
    // The blank after the first Enter dismisses the instructions. Vertex 1 then takes 2 and 3 with
    // their weights, and the cursor waits in the fresh row: column 20 is cell 5 of a window that
    // starts in column 16.
    const Wait vertex1 = waitAfter("3\r 2\r5\r3\r7\r");
    const std::vector<std::string> vertex1Rows = {
        " ┌────────────────────────────────────────────┐", " │  Вводите вершины смежные   1-ой вершине :  │",
        " ├────────┬───────────────────────────────────┤", " │  2     │   Длина ребра {1,2} = 5           │",
        " │  3     │   Длина ребра {1,3} = 7           │", " │        │                                   │",
    };
    EXPECT_EQ(screenLines(vertex1.screen), golden(16, 1, vertex1Rows));
    EXPECT_EQ(vertex1.cursor, (ScreenPosition{20, 6}));
    expectColours(vertex1.screen, 'b', 16, 1, 63, 25, '1', '0');
    expectColours(vertex1.screen, 'f', 16, 1, 63, 25, 'E', '4');

    ScriptedKeyboard keys("3\r 2\r5\r3\r7\r0\r3\r4\r0\r");
    Console console(keys);
    enterGraph(console);
    EXPECT_EQ(keys.keysLeft(), 0u);
    // The closing 0 stays on its row: the entry window is still the active one.
    const std::vector<std::string> vertex2Rows = {
        " ┌────────────────────────────────────────────┐", " │  Вводите вершины смежные   2-ой вершине :  │",
        " ├────────┬───────────────────────────────────┤", " │  3     │   Длина ребра {2,3} = 4           │",
        " │  0     │                                   │",
    };
    EXPECT_EQ(screenLines(console.screen()), golden(16, 1, vertex2Rows));
    EXPECT_EQ(console.cursor(), (ScreenPosition{16, 6}));
    // gotoXY counts from the window's corner, so cell 48 is screen column 16 + 47 = 63 only while
    // the entry window is active.
    console.gotoXY(48, 25);
    EXPECT_EQ(console.cursor(), (ScreenPosition{63, 25}));
}

TEST(GraphEntry, SeveralNumbersOnOneLineAreTakenWithoutEcho) {
    // The first line of numbers answers all of vertex 1 and the second all of vertex 2. A weight
    // taken from the rest of a line is not written behind its label.
    ScriptedKeyboard keys("3\r 2 5 3 7 0\r3 4 0\r");
    Console console(keys);
    const Graph graph = enterGraph(console);
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(graph.entryCount(), 6);
    // The next entry row is written from where the label left the cursor, and wraps.
    const std::vector<std::string> rows = {
        " ┌────────────────────────────────────────────┐",
        " │  Вводите вершины смежные   2-ой вершине :  │",
        " ├────────┬───────────────────────────────────┤",
        " │  3 4 0 │   Длина ребра {2,3} =  │        │",
        std::string(32, ' ') + "│",
    };
    // The label ends in cell 34 of the window's 48, so 14 of the next entry row's 47 cells fit
    // behind it and 33 wrap: 32 blanks and the closing frame.
    EXPECT_EQ(screenLines(console.screen()), golden(16, 1, rows));
    EXPECT_EQ(console.cursor(), (ScreenPosition{20, 5}));
}

TEST(GraphEntry, EmptyLineMovesTheNeighbourDownARow) {
    // The empty line leaves the fresh row 4 unused and puts the cursor at the start of row 5,
    // where no frame is drawn. The label follows the neighbour to that row but keeps its own
    // column, cell 15.
    const Wait wait = waitAfter("3\r \r2\r5\r");
    const std::vector<std::string> rows = {
        VertexTop, header(1), Divider, FreshRow, "2             Длина ребра {1,2} = 5", FreshRow,
    };
    EXPECT_EQ(screenLines(wait.screen), golden(16, 1, rows));
    EXPECT_EQ(wait.cursor, (ScreenPosition{20, 6}));
}

TEST(GraphEntry, RefusedNeighbourGetsAFreshRowAndNothingIsRecorded) {
    // Vertex 2 of 4 takes 3 and 4 only.
    const std::string toVertex2 = "4\r 0\r";
    const Wait first = waitAfter(toVertex2);
    // Vertex 2 itself, the lower 1 and 5, which is past the count, are out of range. 259, -253 and
    // $103 have the low byte 3, which alone would be a valid neighbour; 256 has the low byte 0,
    // which would close the list.
    for (const char* typed : {"2", "1", "5", "256", "259", "-253", "7q", "3,", "$103"}) {
        const Wait again = waitAfter(toVertex2 + typed + "\r");
        EXPECT_EQ(again.screen, first.screen) << typed;
        EXPECT_EQ(again.cursor, first.cursor) << typed;

        // The two zeros close vertices 2 and 3. Had the token been taken as a neighbour, the first
        // 0 would be its weight and the script would run out.
        ScriptedKeyboard keys(toVertex2 + typed + "\r0\r0\r");
        Console console(keys);
        const Graph graph = enterGraph(console);
        EXPECT_EQ(keys.keysLeft(), 0u) << typed;
        EXPECT_EQ(graph.entryCount(), 0) << typed;
        for (uint8_t v = 1; v <= 4; ++v) EXPECT_TRUE(graph.neighbourSets()[v].empty()) << typed;
    }
}

TEST(GraphEntry, RefusedWeightKeepsItsNeighbourAndAsksAgainOnTheSameRow) {
    struct Case {
        const char* typed;
        uint16_t stored;  // the rest of a well-formed token's line answers; a typo's line is dropped
    };
    const std::string toWeight = "3\r 2\r";
    const Wait first = waitAfter(toWeight);
    for (const Case c : {Case{"-1", 9}, {"70000", 9}, {"65536", 9}, {"5,", 8}, {"x", 8}}) {
        const Wait again = waitAfter(toWeight + c.typed + "\r");
        EXPECT_EQ(again.screen, first.screen) << c.typed;
        EXPECT_EQ(again.cursor, first.cursor) << c.typed;

        // 8 is refused as a neighbour when 9 was taken as the weight.
        ScriptedKeyboard keys(toWeight + c.typed + " 9\r8\r0\r0\r");
        // After -1 the 9 on the same line becomes the weight, and 8 is refused as a neighbour past
        // the count of 3. After x the 9 is dropped with its line and 8 becomes the weight. Either
        // way the two zeros then close vertices 1 and 2.
        Console console(keys);
        const Graph graph = enterGraph(console);
        EXPECT_EQ(keys.keysLeft(), 0u) << c.typed;
        EXPECT_EQ(graph.entryCount(), 2) << c.typed;
        EXPECT_EQ(graph.entry(1), (EdgeEntry{2, c.stored})) << c.typed;
        EXPECT_EQ(graph.entry(2), (EdgeEntry{1, c.stored})) << c.typed;
        EXPECT_TRUE(graph.neighbourSets()[3].empty()) << c.typed;
    }
}

TEST(GraphEntry, WeightRefusedAfterAScrollStaysOnTheNewestRow) {
    std::string typed = "30\r ";
    // After 22 accepted neighbours the next entry row is on row 24, and it stays there while the
    // rows above scroll.
    for (int v = 2; v <= 23; ++v) typed += std::to_string(v) + "\r" + std::to_string(v * 10) + "\r";
    const Wait first = waitAfter(typed + "24\r");
    const Wait again = waitAfter(typed + "24\r70000\r");
    EXPECT_EQ(again.screen, first.screen);
    EXPECT_EQ(again.cursor, first.cursor);
    EXPECT_EQ(again.cursor, (ScreenPosition{51, 24}));
}

// A refused weight is asked again on its label's row, wherever the weight was typed. Before the fix
// the row above the cursor was taken: one too high for a weight from the rest of the neighbour's line
// (over the accepted row, or the divider), one too low after an empty line.
TEST(GraphEntry, RefusedWeightIsAskedAgainOnItsLabelsRow) {
    std::string toRow24 = "30\r ";
    std::vector<std::string> rows2To23;
    for (int v = 2; v <= 23; ++v) {
        toRow24 += std::to_string(v) + "\r" + std::to_string(v * 10) + "\r";
        rows2To23.push_back(neighbourRow(1, v, v * 10));
    }
    const auto withRows2To23 = [&](std::vector<std::string> before, std::vector<std::string> after) {
        before.insert(before.end(), rows2To23.begin(), rows2To23.end());
        before.insert(before.end(), after.begin(), after.end());
        return before;
    };
    // The label starts on row 24. The first empty line only moves the cursor to row 25; the other
    // 29 and the Enter after 70000 scroll one row each, which would put the label at 24 - 30 = -6.
    // It is asked again on row 1, while the typed 70000 has moved up to row 24.
    std::vector<std::string> scrolledOut(ScreenHeight);
    scrolledOut.front() = askedRow(1, 24);
    scrolledOut[23] = "70000";

    struct Case {
        const char* what;
        std::string typed;
        std::vector<std::string> rows;  // of the window, from its top
        ScreenPosition cursor;
    };
    // A refused weight typed on the neighbour's line leaves no trace, as the label's row shows the
    // neighbour alone again. One typed on another row stays visible there, like the 70000 after an
    // empty line. The cursor column is 50 behind a one-digit neighbour and 51 behind a two-digit
    // one.
    const Case cases[] = {
        {"on a line of its own", "3\r 2\r70000\r", {VertexTop, header(1), Divider, askedRow(1, 2)}, {50, 4}},
        {"on the neighbour's line, the first row",
         "3\r 2 -1\r",
         {VertexTop, header(1), Divider, askedRow(1, 2)},
         {50, 4}},
        {"on the neighbour's line, below an accepted row",
         "3\r 2\r5\r3 -1\r",
         {VertexTop, header(1), Divider, neighbourRow(1, 2, 5), askedRow(1, 3)},
         {50, 5}},
        {"after an empty line", "3\r 2\r\r70000\r", {VertexTop, header(1), Divider, askedRow(1, 2), "70000"}, {50, 4}},
        {"on the neighbour's line, on the last rows",
         toRow24 + "24 -1\r",
         withRows2To23({Divider}, {askedRow(1, 24)}),
         {51, 24}},
        {"after an empty line that scrolls the label up",
         toRow24 + "24\r\r70000\r",
         withRows2To23({}, {askedRow(1, 24), "70000"}),
         {51, 23}},
        {"after empty lines that scroll the label out",
         toRow24 + "24\r" + std::string(30, '\r') + "70000\r",
         scrolledOut,
         {51, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Wait wait = waitAfter(c.typed);
        EXPECT_EQ(screenLines(wait.screen), golden(16, 1, c.rows));
        EXPECT_EQ(wait.cursor, c.cursor);
    }
}

TEST(GraphEntry, TheTwentySecondRowScrollsTheVertexBoxOut) {
    // Neighbour v is entered on row v + 2, so 2 to 22 reach down to row 24. Opening the next row
    // then moves everything up by one, and the top line of the box is lost.
    std::string typed = "30\r ";
    for (int v = 2; v <= 22; ++v) typed += std::to_string(v) + "\r" + std::to_string(v * 10) + "\r";

    std::vector<std::string> rows = {header(1), Divider};
    for (int v = 2; v <= 22; ++v) rows.push_back(neighbourRow(1, v, v * 10));
    rows.push_back(FreshRow);
    const Wait twentySecond = waitAfter(typed);
    EXPECT_EQ(screenLines(twentySecond.screen), golden(16, 1, rows));
    EXPECT_EQ(twentySecond.cursor, (ScreenPosition{20, 24}));

    // One more neighbour scrolls one more row: the header goes and the divider becomes the top
    // line.
    rows.erase(rows.begin());
    rows.back() = neighbourRow(1, 23, 230);
    rows.push_back(FreshRow);
    const Wait twentyThird = waitAfter(typed + "23\r230\r");
    EXPECT_EQ(screenLines(twentyThird.screen), golden(16, 1, rows));
    EXPECT_EQ(twentyThird.cursor, (ScreenPosition{20, 24}));
    // The bottom row stays blank in the window's colours.
    EXPECT_EQ(colourRow(twentyThird.screen, 25, 'b'),
              std::string(15, '0') + std::string(48, '1') + std::string(17, '0'));
}

TEST(GraphEntry, OneVertexGetsNoPrompt) {
    ScriptedKeyboard keys;
    // An extended key gives two codes, 0 and then 72. The 0 dismisses the instructions.
    keys.type("1\r").extended(72);
    Console console(keys);
    const Graph graph = enterGraph(console);
    EXPECT_EQ(graph.vertexCount(), 1);
    EXPECT_EQ(graph.entryCount(), 0);
    EXPECT_TRUE(graph.entriesOf(1).empty());
    EXPECT_TRUE(graph.neighbourSets()[1].empty());
    // The entry window is set up even though no vertex is asked: its colours are on the screen,
    // but no text.
    EXPECT_EQ(screenLines(console.screen()), std::vector<std::string>(ScreenHeight));
    expectColours(console.screen(), 'b', 16, 1, 63, 25, '1', '0');
    // No line was read, so the arrow's second code answers the next key wait.
    EXPECT_EQ(console.readKey(), 72);
}

TEST(GraphEntry, TwoVerticesTakeOnlyVertexTwo) {
    ScriptedKeyboard keys("2\r 1\r3\r2\r5\r2 0 0\r");
    Console console(keys);
    const Graph graph = enterGraph(console);
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(graph.entryCount(), 4);
    EXPECT_EQ(graph.entriesOf(1).front(), 1);
    EXPECT_EQ(graph.entriesOf(2).front(), 3);
    EXPECT_EQ(graph.entry(1), (EdgeEntry{2, 5}));
    EXPECT_EQ(graph.entry(2), (EdgeEntry{2, 0}));
    EXPECT_EQ(graph.entry(3), (EdgeEntry{1, 5}));
    EXPECT_EQ(graph.entry(4), (EdgeEntry{1, 0}));
}

// Each refusal rings the bell once, whatever was refused; a value taken rings nothing.
TEST(GraphEntry, EachRefusedValueRingsTheBellOnce) {
    struct Case {
        std::string_view what;
        std::string typed;  // a whole dialog
        std::size_t bells;
    };
    // 1770 edges at two entries each fill the list, so a further 2 is refused although the number
    // itself is valid.
    std::string fullList = "2\r ";
    for (int i = 0; i < 1770; ++i) fullList += "2\r1\r";
    // In the second case 0, 61, x and 1x ring, the 5 is dropped with the line of 1x, and 3 is the
    // count taken. In the fourth 70000, -1 and 65536 ring, while the weights 5 and 9 are taken.
    const Case cases[] = {
        {"the traced pass, an empty line and several numbers on a line", "3\r \r2 5\r3\r7\r0\r3 4 0\r", 0},
        {"counts out of range, a word, a typo dropping the rest of its line", "0\r61\rx\r1x 5\r3\r 0\r0\r", 4},
        {"neighbours: the vertex itself, one beyond the count, a malformed hex number", "3\r 1\r4\r$G\r0\r0\r", 3},
        {"weights out of range, on lines of their own and on the neighbour's", "3\r 2\r70000\r-1\r5\r3 65536 9\r0\r0\r",
         3},
        {"the 1771st entry", fullList + "2\r0\r", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedKeyboard keys(c.typed);
        Console console(keys);
        enterGraph(console);
        // A script used up to its last key shows that the dialog read the values in the planned
        // roles, so the bells belong to the intended refusals.
        EXPECT_EQ(keys.keysLeft(), 0u);
        EXPECT_EQ(keys.bellCount(), c.bells);
    }
}

}  // namespace
}  // namespace ostov
