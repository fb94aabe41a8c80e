/*
 * Runs the ostov program as its user would and checks its exercises: growing a tree edge by edge
 * with every wrong pair explained, Kruskal's method, random graphs from a seed, and the refusal of
 * bad option values. The quiz and Kruskal tests hold a pseudo-terminal session, send keys and wait
 * for the screen those keys lead to, so the next keys meet a program that is ready for them. The
 * random graph tests feed a whole run's keys through a pipe at once and compare the saved reports.
 * Expected screens are built from the box rows a test lists, and the cursor's place tells an open
 * question from a finished report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/expected_screen.h"
#include "e2e/pty_session.h"
#include "e2e/test_files.h"

namespace ostov::e2e {
namespace {

// The graph of four vertices with two trees of one length, {2,3} first, then {2,1} and {3,4} tie.
constexpr std::string_view SquareFile = "4\n1 2 5\n1 3 7\n2 3 4\n3 4 5\n1 4 9\n";
// The report box from the top of the screen with these rows, and its footer when whole.
ExpectedScreen reportBox(const std::vector<std::string_view>& rows, bool whole) {
    // The box spans columns 18 to 62 and has two rows more than the text, for its top and bottom
    // borders: 9 rows of text give screen rows 1 to 11.
    ExpectedScreen screen;
    screen.window(18, 1, 62, static_cast<int>(rows.size()) + 2, 13, 0)
        .write(18, 1, "╒═══════════ Результат поиска : ════════════╕");
    // Text row i stands on screen row i + 2, since screen rows count from 1 and the first holds
    // the top border.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 2;
        // The framed blank row goes first and the text over it from column 24; in the other order
        // the blanks would wipe the text.
        screen.write(18, row, "│                                           │").write(24, row, rows[i]);
    }
    // While a question is open the box has no bottom border yet, so a caller passes false and that
    // row is left without an expected border. With 11 rows of text the border is due on row 13.
    if (whole) screen.write(18, static_cast<int>(rows.size()) + 2, "╘═══════════════════════════════════════════╛");
    return screen;
}

// The rows are the entire box after the step, not what the step added. A right answer's question
// row is replaced by the edge's row, while a wrong one stays with its reason below it, so earlier
// rows must be repeated in each step. The cursor follows from the rows: the question's 16
// characters fill columns 24 to 39, a blank follows, and typing starts at column 41.
struct QuizStep {
    std::string_view keys;
    std::vector<std::string_view> rows;  // the box's rows once the keys are answered
    CellPosition cursor;                 // the next prompt's, or else the tree's prompt's
};

// Each answer is sent once the screen waits for it, so that a line's echo is seen where it is typed.
void answer(PtySession& session, const std::vector<QuizStep>& steps) {
    // A failed ASSERT here leaves only this function, not the test that called it. Callers
    // therefore wrap the call in ASSERT_NO_FATAL_FAILURE; without it they would go on sending keys
    // to a session in an unexpected state.
    for (const QuizStep& step : steps) {
        SCOPED_TRACE(testing::PrintToString(std::string(step.keys)));
        session.send(step.keys);
        // The place of the tree's draw prompt marks the end of the growth: with the cursor there
        // the box must have its bottom border and the prompt beneath it. Any other place means
        // that a further question is open.
        const bool whole = step.cursor == CellPosition{21, 23};
        const ExpectedScreen expected =
            whole ? withDrawPrompt(reportBox(step.rows, true)) : reportBox(step.rows, false);
        // Text and cursor are awaited together, because the rows can be complete before the cursor
        // has reached its next place.
        ASSERT_TRUE(session.waitUntil("the answer's rows", [&](const VirtualScreen& screen) {
            return expected.textShown(screen) && screen.cursor() == step.cursor;
        }));
        // Colours are compared once, after the wait, so that a wrong colour is reported as such
        // and not as a timeout.
        EXPECT_TRUE(expected.shownBy(session.screen(), ColourMode::TrueColour));
    }
}

// Takes one graph through two passes with different mistakes. The first uses up the attempts at
// one edge and asks for another to be shown; the second picks the other edge of a tie. The tree's
// length is 4 + 5 + 5 = 14 both times, but the order of growth and the score differ.
TEST(Quiz, AStudentGrowsTheTreeAndIsToldWhyEachWrongStepIsWrong) {
    const TemporaryDirectory directory;
    // The graph stands in the file twice because each pass takes the next graph from it, and the
    // second pass needs the same one.
    const std::string graphs = directory.file("square.txt", std::string(SquareFile) + std::string(SquareFile));
    const std::string report = directory.name("report.txt");
    // Without pictures the quiz asks in the report box.
    PtySession session({.arguments = {"--quiz", "--graphics", "none", "--graph", graphs, "--save-report", report}});
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the graph's prompt", showsDrawPrompt));
    // Escape declines the picture, so the questions come next.
    session.send("\x1b");
    ASSERT_TRUE(session.waitUntil("the first prompt", [](const VirtualScreen& screen) {
        return reportBox({"Следующее ребро:"}, false).textShown(screen) && screen.cursor() == CellPosition{41, 2};
    }));
    // The second edge takes three wrong pairs: {2,4} does not exist, {2,3} is already in the tree,
    // and {1,4} has neither end in it. The third makes the program grow {2,1} itself. The answer 0
    // then has {3,4} shown without leaving a question row. Only {2,3} was named at the first
    // attempt, hence 1 of 3.
    const std::vector<QuizStep> firstPass = {
        {"2 3\r", {"Ребро {2,3} имеет длину 4", "Следующее ребро:"}, {41, 3}},
        {"2 4\r",
         {"Ребро {2,3} имеет длину 4", "Следующее ребро: 2 4", "{2,4}: такого ребра нет", "Следующее ребро:"},
         {41, 5}},
        {"2 3\r",
         {"Ребро {2,3} имеет длину 4", "Следующее ребро: 2 4", "{2,4}: такого ребра нет", "Следующее ребро: 2 3",
          "{2,3}: обе вершины уже в дереве", "Следующее ребро:"},
         {41, 7}},
        {"1 4\r",
         {"Ребро {2,3} имеет длину 4", "Следующее ребро: 2 4", "{2,4}: такого ребра нет", "Следующее ребро: 2 3",
          "{2,3}: обе вершины уже в дереве", "Следующее ребро: 1 4", "{1,4}: не касается дерева",
          "Ребро {2,1} имеет длину 5", "Следующее ребро:"},
         {41, 10}},
        {"0\r",
         {"Ребро {2,3} имеет длину 4", "Следующее ребро: 2 4", "{2,4}: такого ребра нет", "Следующее ребро: 2 3",
          "{2,3}: обе вершины уже в дереве", "Следующее ребро: 1 4", "{1,4}: не касается дерева",
          "Ребро {2,1} имеет длину 5", "Ребро {3,4} имеет длину 5", "Сумма длин ребер = 14",
          "Верно с первого раза: 1 из 3"},
         {21, 23}},
    };
    // Stops the test at the first step that fails, since the later steps build on its rows.
    ASSERT_NO_FATAL_FAILURE(answer(session, firstPass));
    session.send("\x1b");
    ASSERT_TRUE(session.waitUntil("the continue menu", [](const VirtualScreen& screen) {
        return continueMenuScreen().textShown(screen) && screen.cursor() == ContinueMenuCursor;
    }));
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the graph's prompt", showsDrawPrompt));
    session.send("\x1b");
    ASSERT_TRUE(session.waitUntil("the first prompt", [](const VirtualScreen& screen) {
        // The first question's cursor place is enough here; the first pass has already checked the
        // text of this screen.
        return screen.cursor() == CellPosition{41, 2};
    }));
    // After {2,3} the pair {1,3} of length 7 is wrong, as edges of length 5 also leave the tree.
    // {3,4} is one of them, so it is accepted although the first pass grew {2,1} at this point.
    // The number 61 neither adds a row nor costs a mistake: {2,3} and {2,1} count as right at once
    // and only {3,4} was missed, hence 2 of 3.
    const std::vector<QuizStep> secondPass = {
        // The second number on a line of its own, after the first.
        {"2\r", {"Следующее ребро: 2"}, {43, 2}},
        {"3\r", {"Ребро {2,3} имеет длину 4", "Следующее ребро:"}, {41, 3}},
        {"1 3\r",
         {"Ребро {2,3} имеет длину 4", "Следующее ребро: 1 3", "{1,3}: есть ребро легче", "Следующее ребро:"},
         {41, 5}},
        // Right among the ties: the growth goes on with {3,4}.
        {"4 3\r",
         {"Ребро {2,3} имеет длину 4", "Следующее ребро: 1 3", "{1,3}: есть ребро легче", "Ребро {3,4} имеет длину 5",
          "Следующее ребро:"},
         {41, 6}},
        // Out of range: refused in place.
        {"61\r",
         {"Ребро {2,3} имеет длину 4", "Следующее ребро: 1 3", "{1,3}: есть ребро легче", "Ребро {3,4} имеет длину 5",
          "Следующее ребро:"},
         {41, 6}},
        {"1 2\r",
         {"Ребро {2,3} имеет длину 4", "Следующее ребро: 1 3", "{1,3}: есть ребро легче", "Ребро {3,4} имеет длину 5",
          "Ребро {2,1} имеет длину 5", "Сумма длин ребер = 14", "Верно с первого раза: 2 из 3"},
         {21, 23}},
    };
    ASSERT_NO_FATAL_FAILURE(answer(session, secondPass));
    session.send("\x1b");
    ASSERT_TRUE(session.waitUntil("the continue menu", [](const VirtualScreen& screen) {
        return continueMenuScreen().textShown(screen) && screen.cursor() == ContinueMenuCursor;
    }));
    session.send("\x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));

    // The report lists the edges in order of their vertices, not as the file has them: 1 4 9 is
    // last in the file and third here.
    const std::string graph = "4\n1 2 5\n1 3 7\n1 4 9\n2 3 4\n3 4 5\n";
    // An answer is noted as it was typed, but the edge it grew is written from the tree's side: 1
    // 2 is followed by {2,1}, and 4 3 by {3,4}. The refused 61 has no line at all. Lines that
    // differ from run to run are cut before the comparison.
    EXPECT_EQ(withoutPassLines(readFile(report)), graph +
                                                      "# ответ: 2 3 - верно\n"
                                                      "# Ребро {2,3} имеет длину 4\n"
                                                      "# ответ: 2 4 - такого ребра нет\n"
                                                      "# ответ: 2 3 - обе вершины уже в дереве\n"
                                                      "# ответ: 1 4 - не касается дерева\n"
                                                      "# показано после трёх ошибок\n"
                                                      "# Ребро {2,1} имеет длину 5\n"
                                                      "# ответ: 0 - показано\n"
                                                      "# Ребро {3,4} имеет длину 5\n"
                                                      "# Сумма длин ребер = 14\n"
                                                      "# Верно с первого раза: 1 из 3\n\n" +
                                                      graph +
                                                      "# ответ: 2 3 - верно\n"
                                                      "# Ребро {2,3} имеет длину 4\n"
                                                      "# ответ: 1 3 - есть ребро легче\n"
                                                      "# ответ: 4 3 - верно\n"
                                                      "# Ребро {3,4} имеет длину 5\n"
                                                      "# ответ: 1 2 - верно\n"
                                                      "# Ребро {2,1} имеет длину 5\n"
                                                      "# Сумма длин ребер = 14\n"
                                                      "# Верно с первого раза: 2 из 3\n\n");
}

// The window's last row, trailing blanks cut.
std::string lastRow(const VirtualScreen& screen) {
    // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so everything is
    // erased and the result is empty. The wait for the tree's picture relies on that to see that
    // no question is left.
    std::string row = screen.rowText(screen.rows());
    return row.erase(row.find_last_not_of(' ') + 1);
}

// The cells of a symbols picture whose strokes (not a label's digits) are drawn in this colour on cyan.
int strokeCells(const VirtualScreen& screen, uint8_t colour) {
    // Counts a cell only when its symbol, foreground and background all fit, so that the vertex
    // numbers, which are digits, never count as strokes whatever their colour.
    int cells = 0;
    // Stops one row short of the bottom, where the question stands during the quiz.
    for (int row = 1; row < screen.rows(); ++row) {
        for (int column = 1; column <= screen.columns(); ++column) {
            // In UTF-8 this range is E2 A0 80 to E2 A3 BF, so the second byte runs from A0 to A3
            // and the mask FC reduces all four values to A0. The length is tested first, because
            // an empty or shorter symbol has no second byte to look at.
            const std::string symbol = screen.text(column, row, 1);
            // Braille, U+2800 to U+28FF.
            const bool stroke = symbol.size() == 3 && symbol[0] == '\xe2' && (symbol[1] & 0xFC) == 0xA0;
            cells += stroke && screen.foreground(column, row) == terminalColour(colour, ColourMode::TrueColour) &&
                     screen.background(column, row) == terminalColour(3, ColourMode::TrueColour);
        }
    }
    return cells;
}

// While the quiz asks, the graph is in view (here in symbols): its edges in dark grey, the tree grown
// so far in red, no candidate in blue; the question, the answer as typed and why a pair was wrong on
// the window's last row. Once the tree is grown the box holds every row, the files every note, and
// the quiz's pictures are neither saved nor numbered.
TEST(Quiz, TheGraphIsInViewWhileTheStudentAnswers) {
    // These are colour numbers as terminalColour takes them; strokeCells looks for them on the
    // background numbered 3.
    constexpr uint8_t Blue = 1, Red = 4, DarkGrey = 8;
    const TemporaryDirectory directory;
    const std::string graphs = directory.file("square.txt", SquareFile);
    const std::string report = directory.name("report.txt");
    const std::string pictures = directory.name("pictures");
    // The directory starts out empty, so the listing at the end holds just what this run saved.
    std::filesystem::create_directory(pictures);
    PtySession session(
        {.arguments = {"--quiz", "--graph", graphs, "--save-report", report, "--save-pictures", pictures}});
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the graph's prompt", showsDrawPrompt));
    // Enter accepts the picture of the graph, and the space sent after it leaves that picture for
    // the quiz.
    session.send("\r");
    const std::vector<std::string_view> numbers = {"1", "2", "3", "4"};
    ASSERT_TRUE(session.waitUntil("the graph's picture", [&](const VirtualScreen& screen) {
        return showsSymbolsPicture(screen, ColourMode::TrueColour, numbers);
    }));
    session.send(" ");
    // Each entry sends its keys and gives the state they lead to; the first sends nothing and
    // checks the opening question. On this row the question starts at column 1, so typing starts
    // at 18, and after the three characters of 2 4 the cursor is at 21. A reason goes before the
    // question and pushes it right: the one for {1,4} with its blank takes 27 columns, so typing
    // starts at 45. Enter after a single number leaves a blank and waits for the second number,
    // hence 47.
    const struct {
        std::string_view keys;
        std::string_view lastRow;
        int cursor;      // its column on the last row
        bool treeShown;  // red strokes
    } answers[] = {
        {"", "Следующее ребро:", 18, false},
        {"2 4", "Следующее ребро: 2 4", 21, false},
        {"\r", "{2,4}: такого ребра нет. Следующее ребро:", 43, false},
        {"2 3\r", "Следующее ребро:", 18, true},
        {"1 4\r", "{1,4}: не касается дерева. Следующее ребро:", 45, true},
        {"1\r", "{1,4}: не касается дерева. Следующее ребро: 1", 47, true},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(testing::PrintToString(std::string(a.keys)));
        session.send(a.keys);
        // The question, the cursor, the picture and the red strokes are awaited as one state,
        // since the row may be redrawn before the picture is. Row 25 is the last of this session's
        // window.
        ASSERT_TRUE(session.waitUntil("the question", [&](const VirtualScreen& screen) {
            return lastRow(screen) == a.lastRow && screen.cursor() == CellPosition{a.cursor, 25} &&
                   showsSymbolsPicture(screen, ColourMode::TrueColour, numbers) &&
                   (strokeCells(screen, Red) > 0) == a.treeShown;
        }));
        // Dark grey must remain after the tree has begun to grow: the red edges join the rest of
        // the graph and do not replace it.
        EXPECT_GT(strokeCells(session.screen(), DarkGrey), 0) << "the graph's other edges";
        EXPECT_EQ(strokeCells(session.screen(), Blue), 0) << "no candidates";
        EXPECT_TRUE(session.screen().cursorVisible());
    }
    // The 2 completes the pair begun by the 1 still on the row, giving {1,2}; then 3 4 ends the
    // tree. The first two edges each had a wrong pair before them, so the score is 1 of 3.
    session.send("2\r3 4\r");
    // The box now shows what was asked while the graph was in view: each wrong question with its
    // reason, and the edges in their order of growth.
    const ExpectedScreen box =
        withDrawPrompt(reportBox({"Следующее ребро: 2 4", "{2,4}: такого ребра нет", "Ребро {2,3} имеет длину 4",
                                  "Следующее ребро: 1 4", "{1,4}: не касается дерева", "Ребро {2,1} имеет длину 5",
                                  "Ребро {3,4} имеет длину 5", "Сумма длин ребер = 14", "Верно с первого раза: 1 из 3"},
                                 true));
    ASSERT_TRUE(
        session.waitUntil("the whole report", [&](const VirtualScreen& screen) { return box.textShown(screen); }));
    EXPECT_TRUE(box.shownBy(session.screen(), ColourMode::TrueColour));
    session.send("\r");
    // The last row must be empty as well, which tells the tree's picture from the graph's view
    // under a question.
    ASSERT_TRUE(session.waitUntil("the tree's picture", [&](const VirtualScreen& screen) {
        return showsSymbolsPicture(screen, ColourMode::TrueColour, numbers) && lastRow(screen).empty();
    }));
    // The space leaves the picture and Escape answers the continue menu after it.
    session.send(" \x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(pictures)) files.push_back(entry.path().filename());
    // A directory is listed in no particular order, so the names are sorted before the comparison.
    std::sort(files.begin(), files.end());
    // Two pictures in two formats each: the graph's and the tree's. A view drawn for a question
    // would show up here as a third number.
    EXPECT_EQ(files, (std::vector<std::string>{"picture-1.png", "picture-1.svg", "picture-2.png", "picture-2.svg"}));
    EXPECT_EQ(withoutPassLines(readFile(report)),
              "4\n1 2 5\n1 3 7\n1 4 9\n2 3 4\n3 4 5\n"
              "# ответ: 2 4 - такого ребра нет\n"
              "# ответ: 2 3 - верно\n"
              "# Ребро {2,3} имеет длину 4\n"
              "# ответ: 1 4 - не касается дерева\n"
              "# ответ: 1 2 - верно\n"
              "# Ребро {2,1} имеет длину 5\n"
              "# ответ: 3 4 - верно\n"
              "# Ребро {3,4} имеет длину 5\n"
              "# Сумма длин ребер = 14\n"
              "# Верно с первого раза: 1 из 3\n\n");
}

// Under an image the question takes the window's last row too; what is typed changes that row alone,
// and the image is sent again only when the tree grows or the window changes. Under the notice of a
// window too small for the picture the question stays on the last row.
TEST(Quiz, UnderAnImageTheAnswerChangesTheLastRowAlone) {
    constexpr std::string_view KittyImage = "\x1b_Ga=T";
    // Counts the images in all the output since the start, so the count can only grow and each
    // check below compares it with the running total. The prefix opens a kitty graphics command
    // that transmits and displays an image; later chunks of the same image do not repeat it.
    const auto images = [&](const std::string& output) {
        int count = 0;
        for (std::size_t at = output.find(KittyImage); at != std::string::npos; at = output.find(KittyImage, at + 1)) {
            ++count;
        }
        return count;
    };
    const TemporaryDirectory directory;
    PtySession session(
        {.arguments = {"--quiz", "--graphics", "kitty", "--graph", directory.file("square.txt", SquareFile)},
         .columns = 100,
         .rows = 30});
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the graph's prompt", showsDrawPrompt));
    // The graph's own picture is declined here, so the first image counted below is the one drawn
    // under the question.
    session.send("\x1b");
    ASSERT_TRUE(session.waitUntil("the question", [](const VirtualScreen& screen) {
        return screen.text(1, 30, 16) == "Следующее ребро:" && screen.cursor() == CellPosition{18, 30};
    }));
    // An ASSERT, because the later counts of 2 and 3 make sense only from exactly one image here.
    ASSERT_EQ(images(session.output()), 1);
    session.send("2 4\r");
    ASSERT_TRUE(session.waitUntil("why not", [](const VirtualScreen& screen) {
        return lastRow(screen) == "{2,4}: такого ребра нет. Следующее ребро:";
    }));
    EXPECT_EQ(images(session.output()), 1) << "typing and a wrong pair change the row alone";
    session.send("2 3\r");
    ASSERT_TRUE(session.waitUntil("the next question",
                                  [](const VirtualScreen& screen) { return lastRow(screen) == "Следующее ребро:"; }));
    EXPECT_EQ(images(session.output()), 2) << "the tree grew";
    // A window too small for the picture: its notice, and the question still on the last row.
    session.resize(80, 3);
    ASSERT_TRUE(session.waitUntil("the notice", [](const VirtualScreen& screen) {
        return screen.text(1, 1, 25) == "Увеличьте окно терминала:" && lastRow(screen) == "Следующее ребро:";
    }));
    // Typed in the small window and left without Enter, to see that the unfinished answer survives
    // the next resize.
    session.send("1");
    ASSERT_TRUE(session.waitUntil("the answer typed", [](const VirtualScreen& screen) {
        return lastRow(screen) == "Следующее ребро: 1" && screen.cursor() == CellPosition{19, 3};
    }));
    session.resize(100, 30);
    // A total of 3 shows two things: the picture was sent once for the restored size, and none was
    // sent while the window was too small.
    ASSERT_TRUE(session.waitUntil("the picture again", [&](const VirtualScreen& screen) {
        return images(session.output()) == 3 && lastRow(screen) == "Следующее ребро: 1";
    }));
    // Ctrl-C during a question ends the run with 255, not with the 0 of a menu left by Escape.
    session.send("\x03");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(255));
}

// At 80 x 25 a few wrong pairs on 8 vertices take the report under the tree's draw prompt: it scrolls up
// until the total and the score stand above it. A graph in parts gets its score for the rows it grew.
TEST(Quiz, TheScoreStaysInViewAndAGraphInPartsGetsOne) {
    // The first graph is a ring with edges of length 1 to 8 and a chord of 9. Its tree is the
    // chain from 1 to 8 with lengths 1 to 7, 28 in all. The second graph has two separate edges,
    // so no tree can span it.
    const TemporaryDirectory directory;
    const std::string graphs = directory.file(
        "graphs.txt", "8\n1 2 1\n2 3 2\n3 4 3\n4 5 4\n5 6 5\n6 7 6\n7 8 7\n8 1 8\n1 5 9\n4\n1 2 3\n3 4 1\n");
    PtySession session({.arguments = {"--quiz", "--graph", graphs}});
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the graph's prompt", showsDrawPrompt));
    session.send("\x1b");
    // Five rows each named wrong once and then shown, two shown at once.
    for (int row = 1; row <= 7; ++row) {
        ASSERT_TRUE(session.waitUntil(
            "a question", [](const VirtualScreen& screen) { return lastRow(screen) == "Следующее ребро:"; }))
            << "row " << row;
        if (row <= 5) {
            // A vertex paired with itself is wrong at whatever stage the tree is, so one input
            // serves all five rows. Waiting for its reason makes sure that the mistake is taken in
            // before 0 asks for the edge.
            session.send("1 1\r");
            ASSERT_TRUE(session.waitUntil(
                "why not", [](const VirtualScreen& screen) { return lastRow(screen).starts_with("{1,1}"); }));
        }
        session.send("0\r");
    }
    // Five edges take three rows each (question, reason, edge) and two take one, 17 in all; the
    // total and the score make 19. With the borders the box would end on row 21. It is expected to
    // end on row 18, three rows higher, and every row listed here is moved by the same three.
    const std::vector<TextAt> end = {
        {{24, 15}, "Ребро {7,8} имеет длину 7"},
        {{24, 16}, "Сумма длин ребер = 28"},
        {{24, 17}, "Верно с первого раза: 0 из 7"},
        {{18, 18}, "╘═══════════════════════════════════════════╛"},
    };
    ASSERT_TRUE(session.waitUntil("the score above the draw prompt", [&](const VirtualScreen& screen) {
        return showsDrawPrompt(screen) &&
               std::all_of(end.begin(), end.end(), [&](const TextAt& text) { return showsText(screen, text); });
    }));
    session.send("\x1b");
    ASSERT_TRUE(session.waitUntil("the continue menu",
                                  [](const VirtualScreen& screen) { return continueMenuScreen().textShown(screen); }));
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the graph's prompt", showsDrawPrompt));
    session.send("\x1b");
    ASSERT_TRUE(session.waitUntil("a question",
                                  [](const VirtualScreen& screen) { return lastRow(screen) == "Следующее ребро:"; }));
    // {3,4} of length 1 is the shortest edge and comes first. No edge leads from it to 1 or 2, so
    // the growth ends there and the score counts one row, not the three that a tree of four
    // vertices would have.
    session.send("3 4\r");
    const ExpectedScreen parts = withDrawPrompt(reportBox(
        {"Ребро {3,4} имеет длину 1", "Граф несвязный: остовного дерева нет", "Верно с первого раза: 1 из 1"}, true));
    ASSERT_TRUE(session.waitUntil("the report of a graph in parts",
                                  [&](const VirtualScreen& screen) { return parts.textShown(screen); }));
    // The first Escape declines the tree's picture, the second leaves the continue menu.
    session.send("\x1b\x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
}

// Without the quiz the box is filled at once, so the finished report is the first thing to wait
// for after the graph's prompt. The edges come by length, 4 before 5, and the second is written
// {1,2}, unlike the {2,1} of a tree grown from {2,3}.
TEST(Kruskal, TheTracedPassTakesTheEdgesByWeight) {
    PtySession session({.arguments = {"--method", "kruskal"}});
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    session.send(TracedGraphKeys);
    ASSERT_TRUE(session.waitUntil("the graph's prompt", showsDrawPrompt));
    session.send("\x1b");
    const ExpectedScreen expected = withDrawPrompt(
        reportBox({"Ребро {2,3} имеет длину 4", "Ребро {1,2} имеет длину 5", "Сумма длин ребер = 9"}, true));
    ASSERT_TRUE(
        session.waitUntil("the report", [&](const VirtualScreen& screen) { return expected.textShown(screen); }));
    EXPECT_TRUE(expected.shownBy(session.screen(), ColourMode::TrueColour));
    session.send("\x1b");
    ASSERT_TRUE(session.waitUntil("the continue menu",
                                  [](const VirtualScreen& screen) { return continueMenuScreen().textShown(screen); }));
    session.send("\x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
}

// Two passes of random graphs, saved: the report's text without the lines that date its passes.
struct RandomRun {
    PipedRun run;
    std::string report;
};

// The piped keys are Enter for the start menu, the keys for both pictures of a pass, Enter for
// another pass, the same keys again, and Escape to end. Nothing waits for a screen, so the number
// of passes is fixed by these keys; a test that needs a third must extend them.
RandomRun randomPasses(const std::vector<std::string>& options) {
    const TemporaryDirectory directory;
    const std::string report = directory.name("report.txt");
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"--save-report", report});
    const std::string pictures(BothPictures);
    RandomRun result{runPiped(arguments, "\r" + pictures + "\r" + pictures + "\x1b"), ""};
    // Read after the run has ended and before the temporary directory goes out of scope. The text
    // is kept whole: tests read the seed from the pass lines and cut those lines only to compare
    // graphs.
    result.report = readFile(report);
    return result;
}

TEST(RandomGraphs, ASeedGivesTheSameGraphsAgainAndEveryPassNamesIt) {
    const RandomRun first = randomPasses({"--random", "12", "--seed", "5"});
    const RandomRun again = randomPasses({"--random", "12", "--seed", "5"});
    const RandomRun other = randomPasses({"--random", "12", "--seed", "6"});
    for (const RandomRun* run : {&first, &again, &other}) {
        EXPECT_EQ(run->run.status, ExitStatus::exited(0));
        EXPECT_EQ(run->run.errors, "");
    }
    // Equal seeds must give equal graphs and trees, and another seed different ones; without the
    // second check a generator that ignored the seed would go unnoticed.
    EXPECT_EQ(withoutPassLines(first.report), withoutPassLines(again.report));
    EXPECT_NE(withoutPassLines(first.report), withoutPassLines(other.report));
    const std::vector<std::string> passes = linesStarting(first.report, "# Проход ");
    ASSERT_EQ(passes.size(), 2u);
    // Each names which of the seed's graphs it holds.
    EXPECT_TRUE(passes[0].ends_with(", случайный граф 1: --random 12 --seed 5")) << passes[0];
    EXPECT_TRUE(passes[1].ends_with(", случайный граф 2: --random 12 --seed 5")) << passes[1];
    // The first graph of seed 5, as typed, and its tree of 11 edges.
    EXPECT_TRUE(withoutPassLines(first.report).starts_with("12\n1 10 10\n1 4 80\n2 8 77\n")) << first.report;
    // A tree on 12 vertices has 11 edges, and two passes make 22.
    EXPECT_EQ(linesStarting(first.report, "# Ребро ").size(), 22u);

    // A file's graph first: the random pass after it holds the seed's second graph, and says so.
    const TemporaryDirectory directory;
    const RandomRun afterFile =
        randomPasses({"--graph", directory.file("square.txt", SquareFile), "--random", "12", "--seed", "5"});
    const std::vector<std::string> afterPasses = linesStarting(afterFile.report, "# Проход ");
    ASSERT_EQ(afterPasses.size(), 2u);
    // A pass whose graph came from the file must not claim to be random.
    EXPECT_EQ(afterPasses[0].find("случайный граф"), std::string::npos) << afterPasses[0];
    EXPECT_TRUE(afterPasses[1].ends_with(", случайный граф 2: --random 12 --seed 5")) << afterPasses[1];
    const std::string firstPasses = withoutPassLines(first.report);
    // A blank line ends each pass in the report, so the text after the first one is the second
    // pass alone.
    const std::string secondPass = firstPasses.substr(firstPasses.find("\n\n") + 2);
    EXPECT_TRUE(withoutPassLines(afterFile.report).ends_with(secondPass)) << afterFile.report;

    // Without a seed the program chooses one and says which; it gives the same graphs again.
    const RandomRun chosen = randomPasses({"--random", "12"});
    EXPECT_EQ(chosen.run.status, ExitStatus::exited(0));
    const std::string said = "ostov: случайные графы: --seed ";
    // An ASSERT, because the cut below subtracts these lengths: on a shorter message the unsigned
    // difference would wrap.
    ASSERT_TRUE(chosen.run.errors.starts_with(said) && chosen.run.errors.ends_with("\n")) << chosen.run.errors;
    // What is left between the known words and the final newline is the seed, kept as text and
    // passed back exactly as the program printed it.
    const std::string seed = chosen.run.errors.substr(said.size(), chosen.run.errors.size() - said.size() - 1);
    EXPECT_TRUE(linesStarting(chosen.report, "# Проход 1, ").at(0).ends_with("--random 12 --seed " + seed));
    const RandomRun repeated = randomPasses({"--random", "12", "--seed", seed});
    EXPECT_EQ(withoutPassLines(repeated.report), withoutPassLines(chosen.report));
}

// Refused before the terminal is touched, with the hint.
TEST(ExerciseOptions, BadValuesExit2WithTheHint) {
    // Some values are out of range by one: 61 and 0 lie just outside 1 to 60, and
    // 18446744073709551616 is 2 to the power 64, one more than a 64-bit unsigned number holds.
    // Others are well formed but do not go together: a seed without random graphs, and a start
    // vertex with Kruskal's method.
    const std::vector<std::vector<std::string>> cases = {
        {"--seed", "5"},
        {"--random", "61"},
        {"--random", "0"},
        {"--random", "5", "--seed", "18446744073709551616"},
        {"--random", "5", "--seed", "five"},
        {"--start", "61"},
        {"--method", "boruvka"},
        {"--start", "3", "--method", "kruskal"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const PipedRun run = runPiped(arguments, "");
        EXPECT_EQ(run.status, ExitStatus::exited(2));
        EXPECT_EQ(run.output, "");
        EXPECT_TRUE(run.errors.starts_with("ostov: ") && run.errors.ends_with("\nПодробнее: ostov --help\n"))
            << run.errors;
        // The same arguments again in a terminal, where a program that had already set it up would
        // leave escape bytes or changed modes behind.
        PtySession session({.arguments = arguments});
        EXPECT_EQ(session.waitExit(), ExitStatus::exited(2));
        EXPECT_EQ(session.output().find('\x1b'), std::string::npos) << "escape bytes in: " << session.output();
        EXPECT_EQ(session.modes(), session.modesBefore());
    }
    // The options must also be listed in the help that the hint points to.
    const PipedRun help = runPiped({"--help"}, "");
    for (const std::string_view option : {"--quiz", "--method", "--start", "--random", "--seed"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace ostov::e2e
