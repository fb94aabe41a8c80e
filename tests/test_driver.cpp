#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/program_stop.h"
#include "driver/fed_keyboard.h"
#include "driver/graph_keys.h"
#include "driver/graphs_typed_ahead.h"
#include "driver/pass_hooks.h"
#include "driver/pass_record.h"
#include "driver/report_saving.h"
#include "driver/run_program.h"
#include "driver/step_pacing.h"
#include "graph/graph.h"
#include "graph/graph_file.h"
#include "graphics/graphics.h"
#include "support/recorded_display.h"
#include "support/screen_text.h"
#include "support/scripted_keyboard.h"

namespace ostov {
namespace {

using testing::RecordedDisplay;
using testing::ScriptedKeyboard;
using Lines = std::vector<std::string>;

// A screen of blank lines but for blocks of lines, each from its (1-based) row down.
Lines screenWith(const std::vector<std::pair<uint8_t, Lines>>& blocks) {
    Lines lines(ScreenHeight);
    for (const auto& [row, block] : blocks) std::copy(block.begin(), block.end(), lines.begin() + row - 1);
    return lines;
}

const Lines StartScreen = screenWith({
    {9,
     {
         "                ╔════════════════════════════════════════════╗",
         "                ║     Поиск минимального оставного дерева    ║",
         "                ║       в нагруженном связанном графе        ║",
         "                ╚════════════════════════════════════════════╝",
     }},
    {20,
     {
         "                        ┌───────────┐    ┌────────────┐",
         "                        │ESC - Выход│    │ENTER - Вход│",
         "                        └───────────┘    └────────────┘",
     }},
});

const Lines ContinueScreen = screenWith({
    {9,
     {
         "                     ┌───────────┐    ┌──────────────────┐",
         "                     │ESC - Выход│    │ENTER - Продолжить│",
         "                     └───────────┘    └──────────────────┘",
     }},
});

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
};

// Keeps the graph of the last pass reported.
struct LastGraph final : PassHooks {
    Graph graph;
    void passBegins() override {}
    ReportRows* reportRows() override { return nullptr; }
    void passReported(const Graph& reported) override { graph = reported; }
};

TEST_F(DriverTest, StartScreenWaitsForOneKeyAndEscEndsTheProgram) {
    keys.key(27);
    runProgram(console, graphics);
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
        script.key(key).type(OneVertexPass).key(27);
        runProgram(run, runGraphics);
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
    runProgram(console, graphics);
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(display.showCount(), 1u);
    expectScreen(console.screen(), ContinueScreen, {{21, 8, 59, 12, 7}});
}

TEST_F(DriverTest, AnExtendedKeyClosingTheGraphPictureAnswersTheTreePrompt) {
    // Down closes the graph picture; its second code shows the tree at once.
    keys.key(13).type("1\r \r").extended(80).key(13).key(27);
    runProgram(console, graphics);
    EXPECT_EQ(keys.keysLeft(), 0u);
    using Call = RecordedDisplay::Call;
    const std::vector<Call> twoPictures = {Call::Open, Call::Show, Call::Close, Call::Open, Call::Show, Call::Close};
    EXPECT_EQ(display.calls(), twoPictures);
}

TEST_F(DriverTest, APassShowsTheGraphThenTheTreeEachUntilAKey) {
    // The triangle 1-2 (5), 1-3 (7), 2-3 (4): its tree drops 1-3.
    keys.key(13).type("3\r ").type("2 5 3 7 0\r").type("3 4 0\r");
    keys.type("\r").key('x').type("\r").key('y').key(27);
    runProgram(console, graphics);
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(display.showCount(), 2u);
    EXPECT_EQ(display.closeCount(), 2u);
    // The tree picture stays readable after the pass: its two edges, each once.
    const graphics::Drawing& tree = graphics.drawing();
    uint16_t lines = 0;
    for (uint16_t i = 0; i < tree.callCount; ++i) lines += tree.calls[i].kind == graphics::DrawCall::Kind::Line;
    EXPECT_EQ(lines, 2);
    expectScreen(console.screen(), ContinueScreen, {{21, 8, 59, 12, 7}});
}

TEST_F(DriverTest, NumbersLeftOnALineWaitThroughThePassAndCountTheNextGraph) {
    // The last line of the first graph ends with a 2: the menus and prompts
    // read single keys, so it stays pending and the second pass starts with
    // two vertices. Each picture takes an Enter to show it and one to close it.
    keys.key(13).type("3\r ").type("2 5 3 7 0\r").type("3 4 0 2\r").type("\r\r\r\r\r");
    keys.type(" ").type("2 9 0\r").type("\r\r");
    LastGraph last;
    try {
        runProgram(console, graphics, &last);
    } catch (const ProgramStop&) {
    }
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(last.graph.vertexCount(), 2);
    const Screen& report = keys.lastScreen();  // at the tree's draw prompt
    EXPECT_EQ(testing::screenText(report, 18, 62, 2), "│     Ребро {1,2} имеет длину 9             │");
    EXPECT_EQ(testing::screenText(report, 18, 62, 3), "│     Сумма длин ребер = 9                  │");
    EXPECT_EQ(testing::screenText(report, 18, 62, 4), "╘═══════════════════════════════════════════╛");
}

TEST_F(DriverTest, CtrlBreakAtAMenuStops) {
    keys.ctrlBreak();
    try {
        runProgram(console, graphics);
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.code(), ExitCode::Break);
    }
    // The line break on the menu's last row scrolls the menu window up.
    EXPECT_EQ(testing::screenText(console.screen(), 24, 26, 22), "^C ");
    EXPECT_EQ(console.cursor(), (ScreenPosition{24, 23}));
}

// --- graph files and saved reports ------------------------------------------

// The triangle of the traced pass as a graph file has it, one edge written the other way round.
const FileGraph Triangle = {3, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}}};
// Its keys from the count to the last 0, and its saved record up to the total.
constexpr std::string_view TriangleKeys = "3\r 2\r5\r3\r7\r0\r3\r4\r0\r";
const std::string TriangleRecord =
    "# Проход 1, 2024-09-02 08:30:00\n3\n1 2 5\n1 3 7\n2 3 4\n"
    "# Ребро {2,3} имеет длину 4\n# Ребро {2,1} имеет длину 5\n# Сумма длин ребер = 9\n";

TEST(GraphKeys, AreTheKeysAPersonTypesOneNumberALine) {
    struct Case {
        FileGraph graph;
        std::string_view keys;
    };
    const Case cases[] = {
        {Triangle, TriangleKeys},
        // Each vertex takes its neighbours in file order, wherever in the file they stand.
        {{4, {{2, 3, 4}, {1, 3, 7}, {3, 4, 0}, {1, 2, 5}, {1, 3, 7}}}, "4\r 3\r7\r2\r5\r3\r7\r0\r3\r4\r0\r4\r0\r0\r"},
        {{1, {}}, "1\r "},
        {{3, {}}, "3\r 0\r0\r"},
    };
    for (const Case& c : cases) EXPECT_EQ(graphKeys(c.graph), c.keys);
}

// Every screen the console sends, with its cursor, on the way to the keys.
class ScreenRecorder final : public Device {
public:
    explicit ScreenRecorder(Device& keys) : keys_(keys) {}
    void present(const Screen& screen, ScreenPosition cursor) override {
        frames.emplace_back(screen, cursor);
        keys_.present(screen, cursor);
    }
    KeyEvent nextKey() override { return keys_.nextKey(); }

    std::vector<std::pair<Screen, ScreenPosition>> frames;

private:
    Device& keys_;
};

// Saved passes kept in memory, dated by a clock that stands still; it held passes up to last before.
struct SavedPasses final : ReportOutput {
    explicit SavedPasses(uint32_t last = 0) : last(last) {}
    uint32_t lastPass() override { return last; }
    std::string localTime() override { return "2024-09-02 08:30:00"; }
    void append(uint32_t pass, std::string_view record) override {
        passes.push_back(pass);
        records.emplace_back(record);
    }
    uint32_t last = 0;
    std::vector<uint32_t> passes;
    std::vector<std::string> records;
};

// A file of these graphs.
GraphFile fileOf(const std::vector<FileGraph>& graphs) {
    GraphFile file;
    for (const FileGraph& graph : graphs) file.add(graph);
    return file;
}

// A run of the program whose passes are fed from the graphs of these files; keys are the real keyboard's.
struct FedRun {
    ScriptedKeyboard keys;
    FedKeyboard fed{keys};
    ScreenRecorder recorder{fed};
    Console console{recorder};
    RecordedDisplay display;
    graphics::Graphics graphics{console, display};
    std::vector<GraphFile> files;
    SavedPasses saved;
    GraphsTypedAhead typedAhead{fed, files};
    ReportSaving saving{saved};
    LastGraph last;
    JoinedHooks both{typedAhead, saving};
    JoinedHooks hooks{both, last};

    FedRun(std::vector<GraphFile> graphFiles, std::string_view typed) : keys(typed), files(std::move(graphFiles)) {
        runProgram(console, graphics, &hooks);
    }
};

// The same, every key typed.
struct TypedRun {
    ScriptedKeyboard keys;
    ScreenRecorder recorder{keys};
    Console console{recorder};
    RecordedDisplay display;
    graphics::Graphics graphics{console, display};
    SavedPasses saved;
    ReportSaving saving{saved};
    LastGraph last;
    JoinedHooks hooks{saving, last};

    explicit TypedRun(std::string_view typed, const PassOptions& options = {}, uint32_t lastSaved = 0)
        : keys(typed), saved(lastSaved) {
        runProgram(console, graphics, &hooks, options);
    }
};

// A run typed from the start menu on, with the one record it saves.
void expectOneRecord(std::string_view typed, const PassOptions& options, std::string_view record) {
    const TypedRun run(typed, options);
    EXPECT_EQ(run.keys.keysLeft(), 0u);
    ASSERT_EQ(run.saved.records.size(), 1u);
    EXPECT_EQ(run.saved.records[0], record);
}

// Frame by frame, the first one that differs shown as text.
void expectSameFrames(const std::vector<std::pair<Screen, ScreenPosition>>& fed,
                      const std::vector<std::pair<Screen, ScreenPosition>>& typed) {
    ASSERT_EQ(fed.size(), typed.size()) << "frames presented";
    for (std::size_t i = 0; i < fed.size(); ++i) {
        if (fed[i] == typed[i]) continue;
        EXPECT_EQ(testing::screenLines(fed[i].first), testing::screenLines(typed[i].first)) << "frame " << i;
        EXPECT_EQ(fed[i].second, typed[i].second) << "cursor of frame " << i;
        EXPECT_EQ(fed[i].first, typed[i].first) << "colours of frame " << i;
        return;
    }
}

// A graph whose vertex 1 has more neighbours than its window has rows, so the entries scroll.
FileGraph star(uint8_t n) {
    FileGraph graph{n, {}};
    for (uint8_t v = 2; v <= n; ++v) graph.edges.push_back({1, v, static_cast<uint16_t>(v * 3 % 7)});
    return graph;
}

TEST(FedPass, ShowsEveryScreenOfTheTypedPassAndTheKeyboardTakesOverAtTheDrawPrompt) {
    // After the graph, real keys: Enter shows the graph, a key closes it, Esc skips the tree, Esc ends.
    const std::string_view afterEntry = "\r \x1b\x1b";
    for (const FileGraph& graph : {Triangle, FileGraph{1, {}}, FileGraph{4, {}}, star(30)}) {
        SCOPED_TRACE(::testing::Message() << int(graph.vertexCount) << " vertices");
        const std::string menuKeys = "\r" + std::string(afterEntry);
        const FedRun fed({fileOf({graph})}, menuKeys);
        const TypedRun typed("\r" + graphKeys(graph) + std::string(afterEntry));
        EXPECT_EQ(fed.keys.keysLeft(), 0u);
        EXPECT_EQ(fed.display.showCount(), 1u);
        expectSameFrames(fed.recorder.frames, typed.recorder.frames);
        EXPECT_EQ(fed.last.graph, typed.last.graph);
        EXPECT_EQ(fed.saved.records, typed.saved.records);
    }
}

TEST(FedPass, GraphsOfTheFilesComeOnePerPassThenGraphsAreTyped) {
    // Two graphs fed from two files, each pass skipping both pictures; the third pass typed: one vertex.
    const FedRun run({fileOf({Triangle}), fileOf({{2, {{1, 2, 9}}}})},
                     "\r\x1b\x1b"
                     "\r\x1b\x1b"
                     "\r1\r \x1b\x1b"
                     "\x1b");
    EXPECT_EQ(run.keys.keysLeft(), 0u);
    ASSERT_EQ(run.saved.records.size(), 3u);
    EXPECT_NE(run.saved.records[0].find("# Сумма длин ребер = 9\n"), std::string::npos) << run.saved.records[0];
    EXPECT_EQ(run.saved.records[1],
              "# Проход 2, 2024-09-02 08:30:00\n2\n1 2 9\n# Ребро {1,2} имеет длину 9\n# Сумма длин ребер = 9\n\n");
    EXPECT_EQ(run.saved.records[2], "# Проход 3, 2024-09-02 08:30:00\n1\n# Сумма длин ребер = 0\n\n");
}

// A report that held passes before the run: the run's passes are numbered on from the highest.
TEST(SavedReport, NumbersThePassesOnFromTheLastOneTheReportHeld) {
    const TypedRun run("\r" + std::string(TriangleKeys) + "\x1b\x1b\r1\r \x1b\x1b\x1b", {}, 6);
    EXPECT_EQ(run.saved.passes, (std::vector<uint32_t>{7, 8}));
    ASSERT_EQ(run.saved.records.size(), 2u);
    EXPECT_EQ(run.saved.records[0], "# Проход 7" + TriangleRecord.substr(TriangleRecord.find(',')) + "\n");
    EXPECT_EQ(run.saved.records[1], "# Проход 8, 2024-09-02 08:30:00\n1\n# Сумма длин ребер = 0\n\n");
}

TEST(SavedReport, HoldsTheGraphAsTypedAndTheRowsAsTheScreenWritesThem) {
    struct Case {
        std::string_view what;
        std::string_view typed;  // from the count to the last 0
        std::string record;
    };
    const Case cases[] = {
        {"the traced pass", TriangleKeys, TriangleRecord + "\n"},
        // A count, neighbours and a weight refused: none of them was typed.
        {"refused entries left out, several numbers on one line", "0\r61\r4\r \r 9\r2\r70000\r1\rx\r2 1 0\r0\r4 3 0\r",
         "# Проход 1, 2024-09-02 08:30:00\n4\n1 2 1\n1 2 1\n3 4 3\n"
         "# Ребро {1,2} имеет длину 1\n# Граф несвязный: остовного дерева нет\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectOneRecord("\r" + std::string(c.typed) + "\x1b\x1b\x1b", {}, c.record);
    }
}

TEST(SavedReport, ReadBackAndFedGivesTheSameGraphAndTheSameReport) {
    // Typos, refusals, a repeated edge, several numbers on a line, an edge of weight 0.
    const TypedRun typed(
        "\r5\r "
        "3\r8\r 9\r3\r8\r2\r70000\r1\rx\r5 2 0\r"
        "4 6 3 2 0\r"
        "4 0 0\r"
        "5 65535 0\r"
        "\x1b\x1b\x1b");
    ASSERT_EQ(typed.saved.records.size(), 1u);
    const auto read = readGraphFile(typed.saved.records[0], "report.txt");
    ASSERT_TRUE(read) << read.error().line();
    const FedRun fed({*read}, "\r\x1b\x1b\x1b");
    EXPECT_EQ(fed.keys.keysLeft(), 0u);
    EXPECT_EQ(fed.last.graph, typed.last.graph);
    EXPECT_EQ(fed.saved.records, typed.saved.records);
}

// --- teaching aids ------------------------------------------------------------

TEST(StepPacing, EachKeyShowsOneRowAndEscWritesTheRestWithoutWaiting) {
    ScriptedKeyboard keys;
    keys.extended(80).key(' ').key(27).key('x');
    Console console(keys);
    StepPacing pacing(console);
    // Down is one key: its second code is taken with it, not left for the next wait.
    const std::size_t keysLeft[] = {3, 2, 1, 1, 1};
    for (std::size_t i = 0; i < std::size(keysLeft); ++i) {
        pacing.rowWritten();
        EXPECT_EQ(keys.keysLeft(), keysLeft[i]) << "after row " << i + 1;
    }
    EXPECT_EQ(keys.presentCount(), 3u);

    ScriptedKeyboard breakKey;
    breakKey.ctrlBreak();
    Console stopped(breakKey);
    StepPacing stopping(stopped);
    try {
        stopping.rowWritten();
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.code(), ExitCode::Break);
    }
}

TEST(SavedReport, HoldsTheVerdictAfterTheTotalWhateverElseIsOn) {
    struct Case {
        std::string_view what;
        std::string typed;  // the whole run
        PassOptions options;
        std::string record;
    };
    const std::string triangle = "\r" + std::string(TriangleKeys);
    const Case cases[] = {
        {"the traced pass explained",
         triangle + "\x1b\x1b\x1b",
         {.explain = true},
         TriangleRecord + "# Другого дерева той же длины нет\n\n"},
        // A key after each edge row and after the footer, then Esc at the tree's prompt and the menu.
        {"a tie, step by step",
         "\r3\r 2\r5\r3\r5\r0\r3\r4\r0\r\x1b   \x1b\x1b",
         {.steps = true, .explain = true},
         "# Проход 1, 2024-09-02 08:30:00\n3\n1 2 5\n1 3 5\n2 3 4\n"
         "# Ребро {2,3} имеет длину 4\n# Ребро {2,1} имеет длину 5\n# Сумма длин ребер = 9\n"
         "# Есть другое дерево той же длины:\n# ребро {1,3} вместо {2,1}\n\n"},
        {"steps alone add no rows", triangle + "\x1b\x1b\x1b\x1b", {.steps = true}, TriangleRecord + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectOneRecord(c.typed, c.options, c.record);
    }
}

}  // namespace
}  // namespace ostov
