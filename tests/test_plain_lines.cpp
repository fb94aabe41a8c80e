#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/program_stop.h"
#include "console/text_box.h"
#include "driver/random_graphs.h"
#include "driver/report_output.h"
#include "driver/terminal_run.h"
#include "graph/graph.h"
#include "graph/graph_entry.h"
#include "graph/graph_file.h"
#include "images/svg_image.h"
#include "picture/growth_record.h"
#include "picture/picture_words.h"
#include "search/growth_methods.h"
#include "support/scripted_keyboard.h"

namespace ostov {
namespace {

using testing::ScriptedKeyboard;
using Lines = std::vector<std::string>;

// The text as lines, without their ends; a last line not ended (a prompt) as one more.
Lines linesOf(std::string_view text) {
    Lines lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

struct LinesTest : ::testing::Test {
    ScriptedKeyboard keys;
    Console console{keys, ConsoleOutput::Lines};

    Lines written() {
        console.present();
        return linesOf(keys.lines());
    }
};

TEST_F(LinesTest, HoldTheWordsWithoutFramesOrWidthsAndEachQuestionEndsInItsPrompt) {
    keys.type("\r7\r");
    const std::array<BoxRow, 2> rows = {{{5, "Два слова"}, {1, "и ещё"}}};
    writeBox(console, {{Rules::Double, 1, 20}, rows});
    console.writeText("Номер ", 0);
    console.writeNumber(7, 5);
    console.writeLine();
    console.writeLine();  // a line without words is none
    const std::array<std::string_view, 2> buttons = {"ESC - Выход", "ENTER - Вход"};
    writeButtons(console, 1, buttons);
    EXPECT_EQ(console.readKey(), key::Enter);
    console.writeScreenOnly([&] { console.writeText("только на экране", 0); });
    console.writeText("Длина = ", 0);
    EXPECT_EQ(console.readNumber(), 7);
    console.writeWordsLine("только в строках");
    EXPECT_EQ(written(),
              (Lines{"Два слова", "и ещё", "Номер 7", "ESC - Выход, ENTER - Вход: ", "Длина = 7", "только в строках"}));
}

// What a line typed at a key wait answers: Enter, Esc, or the key of its first character.
TEST(LinesKeyWait, TakesALine) {
    struct Case {
        const char* what;
        std::string typed;
        uint8_t key;
    };
    const Case cases[] = {
        {"an empty line", "\r", key::Enter},
        {"blanks", "  \t\r", key::Enter},
        {"q", "q\r", key::Escape},
        {"Q among blanks", " Q \r", key::Escape},
        {"q on the Russian layout", "й\r", key::Escape},
        {"Й", "Й\r", key::Escape},
        {"Esc first", "\x1bx\r", key::Escape},
        {"Esc after a letter", "x\x1b\r", 'x'},
        {"two q", "qq\r", 'q'},
        {"a word", "дальше\r", 0xA4},  // д in code page 866
        {"a q erased", "q\x08\r", key::Enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedKeyboard keys(c.typed);
        Console console(keys, ConsoleOutput::Lines);
        EXPECT_EQ(console.readKey(), c.key);
        EXPECT_EQ(keys.keysLeft(), 0u) << "the whole line and no more";
    }
    // A key without a character is no part of the line.
    ScriptedKeyboard arrow;
    arrow.extended(key::scan::Up).key(key::Enter).key('x');
    Console console(arrow, ConsoleOutput::Lines);
    EXPECT_EQ(console.readKey(), key::Enter);
    EXPECT_EQ(arrow.keysLeft(), 1u);
}

// From a pipe the console shows each answer after its prompt, a number typed ahead after the prompt it
// answers; a terminal's line editing shows what is typed, so then only the prompts.
TEST(LinesNumbers, EachAnswerFollowsItsPrompt) {
    for (const bool echoing : {false, true}) {
        SCOPED_TRACE(echoing ? "a terminal" : "a pipe");
        ScriptedKeyboard keys("\r5 x\t7\r\r");
        if (echoing) keys.echoing();
        Console console(keys, ConsoleOutput::Lines);
        console.writeText("Первое:", 0);
        EXPECT_EQ(console.readNumber(), 5);  // an empty line asks again
        console.writeText("Второе:", 0);
        EXPECT_EQ(console.readNumber(), std::nullopt);
        console.refuse("нужно число от %1 до %2", {1, 60});
        console.writeText("Третье:", 0);
        EXPECT_EQ(console.readKey(), key::Enter);
        console.present();
        if (echoing) {
            EXPECT_EQ(keys.lines(), "Первое: Первое: Второе: x\nнужно число от 1 до 60\nТретье: ");
        } else {
            EXPECT_EQ(linesOf(keys.lines()),
                      (Lines{"Первое: ", "Первое: 5 x 7", "Второе: x", "нужно число от 1 до 60", "Третье: "}));
        }
    }
}

// Ctrl+Break and the end of input end the line of the question they cut: ^C, but where a terminal's line
// editing has written it for Ctrl+C already.
TEST(LinesStops, EndTheQuestionsLine) {
    struct Case {
        const char* what;
        bool echoing;
        bool endOfInput;
        std::string lines;
    };
    const Case cases[] = {
        {"Ctrl+Break from a pipe", false, false, "Число: ^C\n"},
        {"the end of a pipe", false, true, "Число: ^C\n"},
        {"Ctrl+C at a terminal", true, false, "Число: \n"},
        {"Ctrl+D at a terminal", true, true, "Число: ^C\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedKeyboard keys;
        if (!c.endOfInput) keys.ctrlBreak();
        if (c.echoing) keys.echoing();
        Console console(keys, ConsoleOutput::Lines);
        console.writeText("Число:", 0);
        EXPECT_THROW(console.readNumber(), ProgramStop);
        console.present();
        EXPECT_EQ(keys.lines(), c.lines);
    }
}

// Words for the lines leave the screen as it was, and a refusal there is the bell alone.
TEST(LinesOnTheScreen, AreNothing) {
    ScriptedKeyboard keys;
    Console console(keys);
    console.writeWords("слова");
    console.writeWordsLine("строка");
    console.refuse("нужно число от %1 до %2", {1, 60});
    console.present();
    EXPECT_EQ(keys.lines(), "");
    EXPECT_EQ(keys.bellCount(), 1u);
    EXPECT_EQ(console.screen(), Screen{});
}

// The dialog's refusals say why, each after the answer refused, and the question comes again.
TEST(LinesDialog, RefusalsSayWhy) {
    // Two vertices: the count refused, a neighbour out of range, a weight too large, then one edge typed
    // over and over until the graph holds all it may.
    std::string typed = "61\r2\r\r3\r2\r70000\r1\r";
    for (uint16_t edge = 1; edge < MaxTypedEdges; ++edge) typed += edge % 30 == 0 ? "2 0\r" : "2 0 ";
    typed += "2\r0\r";
    ScriptedKeyboard keys(typed);
    Console console(keys, ConsoleOutput::Lines);
    const Graph graph = enterGraph(console);
    console.present();
    const Lines lines = linesOf(keys.lines());
    const Lines count = {"Введите количество вершин в графе : 61", "нужно число от 1 до 60",
                         "Введите количество вершин в графе : 2"};
    const Lines refused = {"Вершина, смежная 1-ой (0 - конец перечня): 3",
                           "нужна вершина 2 или 0",
                           "Вершина, смежная 1-ой (0 - конец перечня): 2",
                           "Длина ребра {1,2} = 70000",
                           "нужно число от 0 до 65535",
                           "Длина ребра {1,2} = 1"};
    ASSERT_GE(lines.size(), count.size() + refused.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), count);
    EXPECT_NE(std::search(lines.begin(), lines.end(), refused.begin(), refused.end()), lines.end());
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
              (Lines{"Вершина, смежная 1-ой (0 - конец перечня): 2", "в графе уже 1770 рёбер, больше не помещается",
                     "Вершина, смежная 1-ой (0 - конец перечня): 0"}));
    EXPECT_EQ(graph.entryCount(), 2 * MaxTypedEdges);
}

// --- pictures in words ------------------------------------------------------

Graph graphOf(uint8_t vertexCount, const std::vector<TypedEdge>& edges) {
    GraphBuilder builder(vertexCount);
    for (const TypedEdge& edge : edges) builder.add(edge);
    return builder.build();
}

// The traced graph, and a fifth vertex that no edge touches.
const Graph TracedAndAlone = graphOf(5, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}, {3, 4, 6}, {1, 4, 6}});

Lines pictureWords(const NeighbourSets& sets, const NeighbourSets* wholeGraph, const PictureWords& words) {
    ScriptedKeyboard keys;
    Console console(keys, ConsoleOutput::Lines);
    writePictureWords(console, TracedAndAlone.vertexCount(), sets, wholeGraph, words);
    console.present();
    return linesOf(keys.lines());
}

TEST(PictureWords, TellTheVerticesTheEdgesWithTheirLengthsAndTheTreesTotal) {
    const Graph& graph = TracedAndAlone;
    EXPECT_EQ(pictureWords(graph.neighbourSets(), nullptr, {.graph = &graph}),
              (Lines{"Рисунок графа: вершин 5, рёбер 5", "Ребро {1,2}, длина 5", "Ребро {1,3}, длина 7",
                     "Ребро {1,4}, длина 6", "Ребро {2,3}, длина 4", "Ребро {3,4}, длина 6", "Вершины без рёбер: 5"}));
    withGrowth(GrowthMethod::Prim, graph, 0, [&](Growth& growth) {
        while (const auto edge = growth.peek()) growth.take(*edge, nullptr);
        const Tree& tree = growth.tree();
        EXPECT_EQ(pictureWords(tree.neighbourSets(), nullptr, {.graph = &graph, .tree = &tree}),
                  (Lines{"Рисунок дерева: вершин 5, рёбер 3, сумма длин 15", "Ребро {1,2}, длина 5",
                         "Ребро {1,4}, длина 6", "Ребро {2,3}, длина 4", "Вершины без рёбер: 5"}));
        // The overlay's edges the tree left out follow the tree's.
        EXPECT_EQ(pictureWords(tree.neighbourSets(), &graph.neighbourSets(), {.graph = &graph, .tree = &tree}),
                  (Lines{"Рисунок дерева: вершин 5, рёбер 3, сумма длин 15", "Ребро {1,2}, длина 5",
                         "Ребро {1,4}, длина 6", "Ребро {2,3}, длина 4", "Не вошли в дерево: рёбер 2",
                         "Ребро {1,3}, длина 7", "Ребро {3,4}, длина 6", "Вершины без рёбер: 5"}));
        return 0;
    });
}

// One line a step: its edge as the report names it, and why, as its picture's captions say.
TEST(PictureWords, TellEachStepOfAGrowth) {
    // The traced graph with a fourth vertex joined twice as lightly; a path with a chord passed over.
    const Graph tie = graphOf(4, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}, {3, 4, 6}, {1, 4, 6}});
    const Graph chord = graphOf(4, {{1, 2, 1}, {2, 3, 2}, {1, 3, 3}, {3, 4, 4}});
    struct Case {
        const Graph& graph;
        GrowthMethod method;
        Lines steps;
    };
    const Case cases[] = {
        {tie,
         GrowthMethod::Prim,
         {"Шаг 1 из 3: ребро {2,3}, длина 4 — самое лёгкое ребро графа",
          "Шаг 2 из 3: ребро {2,1}, длина 5 — самое лёгкое из выходящих из дерева",
          "Шаг 3 из 3: ребро {1,4}, длина 6 — из 2 равных выходящих — от меньшей вершины дерева"}},
        {tie,
         GrowthMethod::Kruskal,
         {"Шаг 1 из 3: ребро {2,3}, длина 4 — самое лёгкое, не замыкающее цикла",
          "Шаг 2 из 3: ребро {1,2}, длина 5 — самое лёгкое, не замыкающее цикла",
          "Шаг 3 из 3: ребро {1,4}, длина 6 — из 2 равных, не замыкающих цикла, — введённое первым"}},
        {chord,
         GrowthMethod::Kruskal,
         {"Шаг 1 из 3: ребро {1,2}, длина 1 — самое лёгкое, не замыкающее цикла",
          "Шаг 2 из 3: ребро {2,3}, длина 2 — самое лёгкое, не замыкающее цикла",
          "Шаг 3 из 3: ребро {3,4}, длина 4 — самое лёгкое, не замыкающее цикла; пропущенные замыкают цикл"}},
        {TracedAndAlone,
         GrowthMethod::Kruskal,
         {"Шаг 1 из 3: ребро {2,3}, длина 4 — самое лёгкое, не замыкающее цикла",
          "Шаг 2 из 3: ребро {1,2}, длина 5 — самое лёгкое, не замыкающее цикла",
          "Шаг 3 из 3: ребро {1,4}, длина 6 — граф несвязный: дерево дальше не растёт"}},
    };
    for (const Case& c : cases) {
        GrowthRecord record(c.graph);
        const bool spans = withGrowth(c.method, c.graph, 0, [&](Growth& growth) {
            while (const auto edge = growth.peek()) growth.take(*edge, &record);
            return growth.tree().spansAllVertices();
        });
        if (!spans) record.disconnected();
        ScriptedKeyboard keys;
        Console console(keys, ConsoleOutput::Lines);
        writeStepWords(console, record);
        console.present();
        EXPECT_EQ(linesOf(keys.lines()), c.steps);
    }
}

// --- a whole run -------------------------------------------------------------

// The terminal of a run in memory, as the screen or as the lines: the keys typed, the lines written. It shows
// a question's picture, as a terminal does, where it shows the screen.
class MemoryRun final : public RunTerminal, private Device, private graphics::Display {
public:
    MemoryRun(ConsoleOutput output, std::string_view typed, std::string& lines)
        : output_(output), keys_(typed), lines_(lines) {}

    Device& device() override { return *this; }
    graphics::Display& display() override { return *this; }
    void flush() override {}
    ConsoleOutput output() const override { return output_; }

private:
    void present(const Screen&, ScreenPosition) override {}
    KeyEvent nextKey() override { return keys_.nextKey(); }
    void writeLines(std::string_view text) override { lines_ += text; }
    bool open() override { return true; }
    void show(const graphics::Drawing&) override {}
    void close() override {}
    bool showsQuestions() const override { return output_ == ConsoleOutput::Screen; }

    ConsoleOutput output_;
    ScriptedKeyboard keys_;
    std::string& lines_;
};

// Saved passes in memory, dated by a clock that stands still.
struct SavedPasses final : ReportOutput {
    uint32_t lastPass() override { return 0; }
    std::string localTime() override { return "2024-09-02 08:30:00"; }
    void append(uint32_t, std::string_view record) override { records.emplace_back(record); }
    std::vector<std::string> records;
};

struct RunResult {
    ExitCode code = ExitCode::Normal;
    std::string lines;
    std::vector<std::string> records;
    std::vector<std::string> pictures;  // each saved picture as its SVG file
};

RunResult runWith(ConsoleOutput output, std::string_view typed, const PassOptions& options,
                  const std::vector<FileGraph>& files = {}) {
    RunResult result;
    SavedPasses saved;
    std::optional<RandomGraphs> random;
    if (options.randomVertices != 0) random.emplace(options.randomVertices, options.seed.value_or(0));
    RunAdditions additions;
    if (!files.empty()) {
        GraphFile& file = additions.graphFiles.emplace_back();
        for (const FileGraph& graph : files) file.add(graph);
    }
    additions.report = &saved;
    additions.savePicture = [&](const graphics::Drawing& drawing) {
        result.pictures.push_back(images::encodeSvg(drawing));
    };
    additions.pass = options;
    additions.randomGraphs = random ? &*random : nullptr;
    result.code =
        runInTerminal([&] { return std::make_unique<MemoryRun>(output, typed, result.lines); }, additions).code;
    result.records = saved.records;
    return result;
}

// The same answers give the same saved report and pictures, the lines' or the screen's: a key wait takes a
// line, an empty one as Enter and q as Esc, and the lines tell a growth's steps at once where the screen
// walks them.
TEST(LinesRun, SavesWhatTheScreenSaves) {
    const FileGraph triangle = {3, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}}};
    struct Case {
        const char* what;
        PassOptions options;
        std::vector<FileGraph> files;
        std::string screenKeys;
        std::string linesKeys;
        std::size_t pictures;  // saved
    };
    const Case cases[] = {
        {"the traced pass, a count and a neighbour and a weight refused",
         {},
         {},
         "\r61\r3\r 2\r5\r9\r3\r70000\r7\r0\r3\r4\r0\r\r \r \x1b",
         "\r61\r3\r\r2\r5\r9\r3\r70000\r7\r0\r3\r4\r0\r\r\r\r\rq\r",
         2},
        {"a quiz with wrong answers and a row shown, explained",
         {.explain = true, .quiz = true},
         {},
         "\r3\r 2 5 3 7 0\r3 4 0\r\r 1 3\r2 3\r0\r\r \x1b",
         "\r3\r\r2 5 3 7 0\r3 4 0\r\r\r1 3\r2 3\r0\r\r\rq\r",
         2},
        {"a graph file, Prim from a vertex step by step with weights and the overlay",
         {.steps = true, .weights = true, .overlay = true, .start = 3},
         {triangle, triangle},
         "\r\r \r\r\r\r\r\r \r\x1b\x1b\x1b\x1b",
         "\r\r\r\r\r\r\r\r\rq\rq\rq\rq\r",
         4},
        {"Kruskal on random graphs",
         {.method = GrowthMethod::Kruskal, .randomVertices = 6, .seed = 42},
         {},
         "\r\r \r \r\r \r \x1b",
         "\r\r\r\r\r\r\r\r\r\rq\r",
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult screen = runWith(ConsoleOutput::Screen, c.screenKeys, c.options, c.files);
        const RunResult lines = runWith(ConsoleOutput::Lines, c.linesKeys, c.options, c.files);
        EXPECT_EQ(screen.code, ExitCode::Normal);
        EXPECT_EQ(lines.code, ExitCode::Normal) << lines.lines;
        ASSERT_FALSE(screen.records.empty());
        EXPECT_EQ(lines.records, screen.records);
        EXPECT_EQ(screen.pictures.size(), c.pictures);
        EXPECT_EQ(lines.pictures.size(), c.pictures);
        EXPECT_TRUE(lines.pictures == screen.pictures) << "the same files";
        EXPECT_TRUE(screen.lines.empty());
    }
}

}  // namespace
}  // namespace ostov
