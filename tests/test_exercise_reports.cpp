// The reports of the exercises: the quiz's rows and notes, Kruskal's rows,
// Prim's from a start vertex, and the steps each tells the growth picture.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/program_stop.h"
#include "driver/graph_keys.h"
#include "graph/graph.h"
#include "graph/graph_entry.h"
#include "graph/graph_file.h"
#include "report/quiz_view.h"
#include "report/spanning_tree.h"
#include "search/growth_steps.h"
#include "support/report_box.h"
#include "support/screen_text.h"
#include "support/scripted_keyboard.h"

namespace ostov {
namespace {

using Lines = std::vector<std::string>;

const std::string& Header = testing::ReportHeader;
const std::string& Footer = testing::ReportFooter;

std::string boxLine(std::string_view text) { return testing::reportBoxLine(text); }

// The report from the top of the screen: its rows' texts boxed, then blank lines.
Lines report(const std::vector<std::string_view>& texts) {
    Lines lines{Header};
    for (const std::string_view text : texts) lines.push_back(boxLine(text));
    lines.push_back(Footer);
    // Fills the screen's height with empty lines, because the tests compare the whole screen. With
    // more than ScreenHeight - 2 texts, resize would cut off the end, and the footer with it.
    lines.resize(ScreenHeight);
    return lines;
}

struct Rows final : ReportRows {
    std::vector<std::string> texts;
    void row(std::string_view text) override { texts.emplace_back(text); }
};

// Turns each growth step into one line of text, so that a whole run compares with a list of
// strings such as "blue {1,3} 7". The ends keep the order they came in, so {3,1} in place of {1,3}
// fails a test.
struct Steps final : GrowthSteps {
    std::vector<std::string> told;
    static std::string name(StepEdge e) {
        return "{" + std::to_string(e.from) + "," + std::to_string(e.to) + "} " + std::to_string(e.weight);
    }
    void candidate(StepEdge edge) override { told.push_back("blue " + name(edge)); }
    void step(StepEdge taken, StepReason reason) override {
        const char* why = reason == StepReason::LightestInGraph       ? "lightest in graph"
                          : reason == StepReason::LightestLeavingTree ? "lightest leaving tree"
                                                                      : "lightest without cycle";
        told.push_back("take " + name(taken) + ", " + why);
    }
    void disconnected() override { told.emplace_back("disconnected"); }
};

// A graph typed into the dialog, then its search with the quiz's keys on the same console.
struct Exercise {
    Tree tree;
    testing::ScriptedKeyboard keys;
    // Built from keys, so it must stay declared after it: members are initialised in the order of
    // their declarations.
    Console console{keys};
    Rows rows;
    Steps steps;

    void search(const FileGraph& graph, ReportAids aids, std::string_view answers = "",
                std::string_view lastDialogLine = "0\r") {
        std::string typed = graphKeys(graph);
        typed.replace(typed.size() - 2, 2, lastDialogLine);
        keys.type(typed).type(answers);
        const Graph entered = enterGraph(console);
        aids.steps = &steps;
        tree = findSpanningTree(console, entered, &rows, aids);
    }
    Lines screen() const { return testing::screenLines(console.screen()); }
};

struct ExerciseTest : ::testing::Test, Exercise {};

const FileGraph Traced{3, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}}};
// Two trees of one length: {2,3} first, then {2,1} and {3,4} tie.
const FileGraph Square{4, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}, {3, 4, 5}, {1, 4, 9}}};

struct CountedPacing final : ReportPacing {
    int waits = 0;
    void rowWritten() override { ++waits; }
};

// The first answer, 2 3, is right at once. The next three are wrong for the second edge, {2,1},
// which is then shown unasked. The 0 asks for the third edge. So one edge of three was named at
// the first try, and the length is 4 + 5 + 5 = 14.
TEST_F(ExerciseTest, AQuizSaysWhyEachWrongAnswerIsWrongAndShowsTheRowWhenAsked) {
    // The student sets the pace: --steps makes no waits in a quiz.
    CountedPacing pacing;
    search(Square, {.pacing = &pacing, .quiz = true}, "2 3\r2 4\r2 3\r1 4\r0\r");
    EXPECT_EQ(pacing.waits, 0);
    // A wrong answer stays on the screen with its reason below it, while the prompt of a right
    // answer or of a 0 gives way to the edge's row. The reported rows further down keep those
    // answers too.
    EXPECT_EQ(screen(), report({
                            "Ребро {2,3} имеет длину 4",
                            "Следующее ребро: 2 4",
                            "{2,4}: такого ребра нет",
                            "Следующее ребро: 2 3",
                            "{2,3}: обе вершины уже в дереве",
                            "Следующее ребро: 1 4",
                            "{1,4}: не касается дерева",
                            "Ребро {2,1} имеет длину 5",
                            "Ребро {3,4} имеет длину 5",
                            "Сумма длин ребер = 14",
                            "Верно с первого раза: 1 из 3",
                        }));
    EXPECT_EQ(rows.texts, (std::vector<std::string>{
                              "ответ: 2 3 - верно",
                              "Ребро {2,3} имеет длину 4",
                              "ответ: 2 4 - такого ребра нет",
                              "ответ: 2 3 - обе вершины уже в дереве",
                              "ответ: 1 4 - не касается дерева",
                              "показано после трёх ошибок",
                              "Ребро {2,1} имеет длину 5",
                              "ответ: 0 - показано",
                              "Ребро {3,4} имеет длину 5",
                              "Сумма длин ребер = 14",
                              "Верно с первого раза: 1 из 3",
                          }));
    // Every key was read. Had the quiz asked once more, the keys would have run out and
    // ProgramStop would have been thrown.
    EXPECT_EQ(keys.keysLeft(), 0u);
}

TEST_F(ExerciseTest, ARightTieGrowsTheNamedEdgeAndRefusedNumbersAreNotSaved) {
    // Two numbers on two lines; 61 and a second 0 refused in place; 4 3 named among the ties.
    search(Square, {.quiz = true}, "2\r3\r1 3\r4 3\r61\r1 0\r2\r");
    EXPECT_EQ(screen(), report({
                            "Ребро {2,3} имеет длину 4",
                            "Следующее ребро: 1 3",
                            "{1,3}: есть ребро легче",
                            "Ребро {3,4} имеет длину 5",
                            "Ребро {2,1} имеет длину 5",
                            "Сумма длин ребер = 14",
                            "Верно с первого раза: 2 из 3",
                        }));
    EXPECT_EQ(rows.texts, (std::vector<std::string>{
                              "ответ: 2 3 - верно",
                              "Ребро {2,3} имеет длину 4",
                              "ответ: 1 3 - есть ребро легче",
                              "ответ: 4 3 - верно",
                              "Ребро {3,4} имеет длину 5",
                              "ответ: 1 2 - верно",
                              "Ребро {2,1} имеет длину 5",
                              "Сумма длин ребер = 14",
                              "Верно с первого раза: 2 из 3",
                          }));
    NeighbourSets sets{};
    for (const auto& [a, b] : {std::pair{2, 3}, {3, 4}, {1, 2}}) {
        sets[a].add(static_cast<uint8_t>(b));
        sets[b].add(static_cast<uint8_t>(a));
    }
    EXPECT_EQ(tree.neighbourSets(), sets);
}

struct MethodCase {
    const char* what;
    FileGraph graph;
    ReportAids aids;
    std::vector<std::string_view> rows;
    std::vector<std::string> steps;
};

TEST_F(ExerciseTest, KruskalAndPrimFromAVertexWriteTheirRowsAndTellTheirSteps) {
    // After {2,3}, the edges {1,2} and {1,3} tie at 5, so the tree has an equal and the
    // explanation has a swap to name.
    const FileGraph tie{3, {{1, 2, 5}, {1, 3, 5}, {2, 3, 4}}};
    // {1,3} comes third by weight, when 1, 2 and 3 are already joined, so it is told as a
    // candidate and not taken; the tree is 1 + 2 + 4 = 7.
    const FileGraph triangleAndTail{4, {{1, 2, 1}, {2, 3, 2}, {1, 3, 3}, {3, 4, 4}}};
    // Vertex 3 has no edge, and nothing joins 1 and 2 to 4 and 5. The pair {1,2} is given twice,
    // with 3 and then with 2.
    const FileGraph twoParts{5, {{1, 2, 3}, {4, 5, 1}, {1, 2, 2}}};
    // In Prim's steps the edges that leave the tree but lose are told before the one taken. From
    // vertex 1, {1,3} with 7 is told twice: it loses to {1,2} with 5, then to {2,3} with 4. The
    // tree's end comes first, so {1,2} from vertex 1 becomes {2,1} when the growth comes from 2.
    const MethodCase cases[] = {
        {"Kruskal on the traced pass",
         Traced,
         {.method = GrowthMethod::Kruskal},
         {"Ребро {2,3} имеет длину 4", "Ребро {1,2} имеет длину 5", "Сумма длин ребер = 9"},
         {"take {2,3} 4, lightest without cycle", "take {1,2} 5, lightest without cycle"}},
        {"Kruskal passes over the edge that closes a cycle",
         triangleAndTail,
         {.method = GrowthMethod::Kruskal},
         {"Ребро {1,2} имеет длину 1", "Ребро {2,3} имеет длину 2", "Ребро {3,4} имеет длину 4",
          "Сумма длин ребер = 7"},
         {"take {1,2} 1, lightest without cycle", "take {2,3} 2, lightest without cycle", "blue {1,3} 3",
          "take {3,4} 4, lightest without cycle"}},
        {"Kruskal's forest, the lighter of a repeated pair taken",
         twoParts,
         {.method = GrowthMethod::Kruskal},
         {"Ребро {4,5} имеет длину 1", "Ребро {1,2} имеет длину 2", "Граф несвязный: остовного дерева нет"},
         {"take {4,5} 1, lightest without cycle", "take {1,2} 2, lightest without cycle", "disconnected"}},
        {"Kruskal's tree explained, the swapped edge named as its row",
         tie,
         {.explain = true, .method = GrowthMethod::Kruskal},
         {"Ребро {2,3} имеет длину 4", "Ребро {1,2} имеет длину 5", "Сумма длин ребер = 9",
          "Есть другое дерево той же длины:", "ребро {1,3} вместо {1,2}"},
         {"take {2,3} 4, lightest without cycle", "take {1,2} 5, lightest without cycle"}},
        {"Prim from vertex 1",
         Traced,
         {.start = 1},
         {"Ребро {1,2} имеет длину 5", "Ребро {2,3} имеет длину 4", "Сумма длин ребер = 9"},
         {"blue {1,3} 7", "take {1,2} 5, lightest leaving tree", "blue {1,3} 7",
          "take {2,3} 4, lightest leaving tree"}},
        {"Prim from vertex 3, the tree's end first",
         Traced,
         {.start = 3},
         {"Ребро {3,2} имеет длину 4", "Ребро {2,1} имеет длину 5", "Сумма длин ребер = 9"},
         {"blue {3,1} 7", "take {3,2} 4, lightest leaving tree", "blue {3,1} 7",
          "take {2,1} 5, lightest leaving tree"}},
        {"Prim from a vertex the graph does not have",
         Traced,
         {.start = 4},
         {"Вершины 4 нет:", "рост от самого лёгкого ребра", "Ребро {2,3} имеет длину 4", "Ребро {2,1} имеет длину 5",
          "Сумма длин ребер = 9"},
         {"take {2,3} 4, lightest in graph", "blue {3,1} 7", "take {2,1} 5, lightest leaving tree"}},
        {"Prim from a vertex without edges",
         twoParts,
         {.start = 3},
         {"Граф несвязный: остовного дерева нет"},
         {"disconnected"}},
    };
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store, screen and record for each case; in a shared one the rows and steps of
        // earlier cases would pile up.
        Exercise run;
        run.search(c.graph, c.aids);
        EXPECT_EQ(run.screen(), report(c.rows));
        EXPECT_EQ(run.rows.texts, std::vector<std::string>(c.rows.begin(), c.rows.end()));
        EXPECT_EQ(run.steps.told, c.steps);
    }
}

// The score counts the rows grown before the graph falls apart.
TEST_F(ExerciseTest, AQuizOnAGraphThatFallsApartEndsWhereTheGrowthEndsWithItsScore) {
    // Kruskal's forest: {1,2} is heavier than {4,5} at first, then right, its lighter weight taken.
    search(FileGraph{5, {{1, 2, 3}, {4, 5, 1}, {1, 2, 2}}}, {.method = GrowthMethod::Kruskal, .quiz = true},
           "2 1\r5 4\r2 1\r");
    EXPECT_EQ(screen(), report({
                            "Следующее ребро: 2 1",
                            "{2,1}: есть ребро легче",
                            "Ребро {4,5} имеет длину 1",
                            "Ребро {1,2} имеет длину 2",
                            "Граф несвязный: остовного дерева нет",
                            "Верно с первого раза: 1 из 2",
                        }));
    EXPECT_EQ(rows.texts.back(), "Верно с первого раза: 1 из 2");
    EXPECT_EQ(keys.keysLeft(), 0u);
}

// A view that is always up, and notes how many edges had grown at each question.
struct GraphInView final : QuizView {
    std::vector<std::size_t> grown;
    int closed = 0;
    bool show(const Tree& tree) override {
        grown.push_back(tree.edges().size());
        return true;
    }
    void close() override { ++closed; }
};

// Asked under the picture, every answer and every reason still reach the
// box and the saved notes, just as where the box asks: the same screen once
// the tree is grown, the same rows.
TEST(QuizUnderAPicture, TheBoxAndTheNotesGetWhatTheyGetWithoutIt) {
    const FileGraph parted{5, {{1, 2, 3}, {4, 5, 1}, {1, 2, 2}}};
    const struct {
        const char* what;
        FileGraph graph;
        ReportAids aids;
        std::string_view answers;
        std::vector<std::size_t> grown;
    } cases[] = {
        {"wrong pairs, three of them, and 0", Square, {.quiz = true}, "2 3\r2 4\r2 3\r1 4\r0\r", {0, 1, 2}},
        {"two lines, a tie and refused numbers", Square, {.quiz = true}, "2\r3\r1 3\r4 3\r61\r1 0\r2\r", {0, 1, 2}},
        {"a forest that falls apart",
         parted,
         {.method = GrowthMethod::Kruskal, .quiz = true},
         "2 1\r5 4\r2 1\r",
         {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exercise inBox;
        inBox.search(c.graph, c.aids, c.answers);
        Exercise underPicture;
        GraphInView view;
        ReportAids aids = c.aids;
        aids.quizView = &view;
        underPicture.search(c.graph, aids, c.answers);
        EXPECT_EQ(underPicture.keys.keysLeft(), 0u);
        EXPECT_EQ(underPicture.screen(), inBox.screen());
        EXPECT_EQ(underPicture.rows.texts, inBox.rows.texts);
        EXPECT_EQ(underPicture.keys.bellCount(), inBox.keys.bellCount());
        EXPECT_EQ(view.grown, c.grown) << "each question shows the tree grown so far";
        EXPECT_EQ(view.closed, 1);
    }
}

// Under the picture the student types on the screen's last row, after the
// prompt and, once a pair was wrong, after why; a refused number is typed
// again there. The last screen shown before the keys run out.
TEST(QuizUnderAPicture, TheAnswerIsTypedOnTheLastRow) {
    const struct {
        std::string_view keys;
        std::string_view lastRow;
        uint8_t cursor;  // its column
        std::size_t bells;
    } cases[] = {
        {"", "Следующее ребро:", 18, 0},
        {"2 ", "Следующее ребро: 2", 20, 0},
        {"2\r", "Следующее ребро: 2", 20, 0},
        {"61\r", "Следующее ребро:", 18, 1},
        {"2\r0\r", "Следующее ребро: 2", 20, 1},
        {"2 2\r", "{2,2}: такого ребра нет. Следующее ребро:", 43, 0},
        {"2 2\r3 1\r", "{3,1}: есть ребро легче. Следующее ребро:", 43, 0},
        // Shown after three: the next row's prompt still says why the third was wrong.
        {"2 2\r3 1\r1 1\r", "{1,1}: такого ребра нет. Следующее ребро:", 43, 0},
        {"2 3\r", "Следующее ребро:", 18, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.keys)));
        Exercise run;
        GraphInView view;
        EXPECT_THROW(run.search(Traced, {.quiz = true, .quizView = &view}, c.keys), ProgramStop);
        std::string row = testing::screenRow(run.keys.lastScreen(), ScreenHeight);
        row.erase(row.find_last_not_of(' ') + 1);
        EXPECT_EQ(row, c.lastRow);
        EXPECT_EQ(run.keys.lastCursor(), (ScreenPosition{c.cursor, ScreenHeight}));
        EXPECT_EQ(run.keys.bellCount(), c.bells);
    }
}

// With a prompt to come over it, a quiz's report scrolls up until its end
// stands above the prompt, so that the total and the score are seen; a
// report that ends above it, and every report without the quiz, stays.
TEST(QuizScore, StandsAboveThePromptThatComesOverTheReport) {
    constexpr uint8_t PromptTop = 19;
    // Three wrong pairs at each of the three rows: 21 rows.
    const std::string wrongThrice = "1 1\r1 1\r1 1\r";
    const struct {
        const char* what;
        ReportAids aids;
        std::string answers;
        uint8_t footerRow;
    } cases[] = {
        {"a long quiz", {.quiz = true, .promptTop = PromptTop}, wrongThrice + wrongThrice + wrongThrice, 18},
        {"a short one", {.quiz = true, .promptTop = PromptTop}, "0\r0\r0\r", 7},
        {"without the prompt", {.quiz = true}, wrongThrice + wrongThrice + wrongThrice, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exercise run;
        run.search(Square, c.aids, c.answers);
        const Lines lines = run.screen();
        EXPECT_EQ(lines[c.footerRow - 1u], Footer);
        EXPECT_EQ(lines[c.footerRow - 2u], boxLine("Верно с первого раза: 0 из 3"));
        EXPECT_EQ(lines[c.footerRow - 3u], boxLine("Сумма длин ребер = 14"));
        EXPECT_EQ(run.console.whereY(), c.footerRow + 1);
    }
    // Sixty vertices without the quiz scroll as they always did: the footer on the last row but one.
    FileGraph path{60, {}};
    for (uint8_t v = 1; v < 60; ++v) path.edges.push_back({v, static_cast<uint8_t>(v + 1), 1});
    Exercise plain;
    plain.search(path, {.promptTop = PromptTop});
    EXPECT_EQ(plain.screen()[ScreenHeight - 2], Footer);
    EXPECT_EQ(plain.screen()[ScreenHeight - 3], boxLine("Сумма длин ребер = 59"));
}

// Every new row with two-digit vertices, at the end of a report that scrolled.
TEST_F(ExerciseTest, TheLongestQuizRowsFitTheBox) {
    FileGraph path{60, {}};
    for (uint8_t v = 1; v < 60; ++v) path.edges.push_back({v, static_cast<uint8_t>(v + 1), 1});
    std::string answers;
    // The path from 1 to 60, grown from 60, offers one edge at a time, so the 58 right answers run
    // from "60 59" for k = 1 down to "3 2" for k = 58.
    for (int k = 1; k <= 58; ++k) answers += std::to_string(61 - k) + " " + std::to_string(60 - k) + "\r";
    // For the last edge, {2,1}, the student first names one whose ends are both in the tree, then
    // asks to be shown, which makes 58 of 59.
    answers += "60 59\r0\r";
    search(path, {.start = 60, .quiz = true}, answers);
    const Lines lines = screen();
    const Lines bottom(lines.end() - 8, lines.end());
    EXPECT_EQ(bottom, (Lines{
                          boxLine("Ребро {3,2} имеет длину 1"),
                          boxLine("Следующее ребро: 60 59"),
                          boxLine("{60,59}: обе вершины уже в дереве"),
                          boxLine("Ребро {2,1} имеет длину 1"),
                          boxLine("Сумма длин ребер = 59"),
                          boxLine("Верно с первого раза: 58 из 59"),
                          Footer,
                          "",
                      }));
    Exercise missing;
    missing.search(FileGraph{59, {{58, 59, 65535}}}, {.start = 60});
    EXPECT_EQ(missing.screen()[1], boxLine("Вершины 60 нет:"));
    EXPECT_EQ(missing.screen()[2], boxLine("рост от самого лёгкого ребра"));
}

// Where the student types: after the prompt, from the 18th character of its
// row; a second number typed alone goes after the first. The keys run out at
// the point shown, and the stop writes ^C at the cursor.
TEST(Quiz, TheAnswerIsTypedOnThePromptRow) {
    struct Case {
        std::string_view keys;
        std::string_view promptRow;
        std::size_t bells;  // one per refused number
    };
    const Case cases[] = {
        {"", "Следующее ребро: ^C", 0},         {"2", "Следующее ребро: 2^C", 0},
        {"2\r", "Следующее ребро: 2 ^C", 0},    {"2\r0\r", "Следующее ребро: 2 ^C", 1},  // 0 is no second vertex
        {"61\r", "Следующее ребро: ^C", 1},     {"x 2\r", "Следующее ребро: ^C", 1},     // a typo drops its line
        {"-1 2\r", "Следующее ребро: 2 ^C", 1},  // refused, and the next number on the line is the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.keys)));
        Exercise run;
        // Each script stops before a second number is accepted, so the quiz has to read on, and
        // the end of the keys throws ProgramStop out of search.
        EXPECT_THROW(run.search(Traced, {.quiz = true}, c.keys), ProgramStop);
        std::string row = testing::screenText(run.console.screen(), 24, 61, 2);
        // Cuts the trailing blanks. On a row of blanks alone find_last_not_of gives npos, npos + 1
        // is 0, and erase empties the string.
        row.erase(row.find_last_not_of(' ') + 1);
        EXPECT_EQ(row, c.promptRow);
        EXPECT_TRUE(run.rows.texts.empty());
        EXPECT_EQ(run.keys.bellCount(), c.bells);
    }
}

// The dialog's last line is "0 2 3", and 2 3 would be the right first answer. Were it carried
// over, the first row would call it right; instead the first answer read is the 0 typed for the
// quiz, and both edges are shown.
TEST_F(ExerciseTest, NumbersLeftOnTheDialogsLastLineAnswerNothing) {
    search(Traced, {.quiz = true}, "0\r0\r", "0 2 3\r");
    EXPECT_EQ(rows.texts, (std::vector<std::string>{
                              "ответ: 0 - показано",
                              "Ребро {2,3} имеет длину 4",
                              "ответ: 0 - показано",
                              "Ребро {2,1} имеет длину 5",
                              "Сумма длин ребер = 9",
                              "Верно с первого раза: 0 из 2",
                          }));
}

}  // namespace
}  // namespace ostov
