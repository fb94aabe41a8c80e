#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/cp866.h"
#include "console/palette.h"
#include "console/utf8.h"
#include "driver/quiz_picture.h"
#include "graph/graph.h"
#include "graphics/drawing.h"
#include "graphics/graphics.h"
#include "picture/draw_graph.h"
#include "picture/growth_record.h"
#include "picture/step_captions.h"
#include "report/spanning_tree.h"
#include "support/screen_text.h"
#include "support/scripted_keyboard.h"
#include "support/typed_graph.h"

namespace ostov {
namespace {

using graphics::Caption;
using graphics::DrawCall;
using graphics::Drawing;
using testing::graphWith;
using testing::ScriptedKeyboard;
using testing::Weighted;

constexpr uint8_t KeyBackspace = 8, KeyEnter = 13, KeyEscape = 27;
constexpr uint8_t ScanUp = 72, ScanLeft = 75, ScanRight = 77, ScanHome = 71, ScanEnd = 79, ScanF1 = 59;
// These are indices into VgaPalette, as the contrast test uses them, and the values compared with
// DrawCall::colour.
constexpr uint8_t Blue = 1, Red = 4, DarkGrey = 8, Yellow = 14, White = 15;

// A pass's search with its steps kept, and the tree it found.
struct Grown {
    Graph graph;
    std::unique_ptr<GrowthRecord> record;
    NeighbourSets tree{};
};

// answers: the quiz's keys, when the student names the edges.
Grown grow(uint8_t n, const Weighted& typed, GrowthMethod method = GrowthMethod::Prim, uint8_t start = 0,
           std::string_view answers = {}) {
    Grown grown{graphWith(n, typed), nullptr, {}};
    grown.record = std::make_unique<GrowthRecord>(grown.graph);
    ScriptedKeyboard keys(answers);
    Console console(keys);
    grown.tree =
        findSpanningTree(console, grown.graph, nullptr,
                         {.method = method, .start = start, .quiz = !answers.empty(), .steps = grown.record.get()})
            .neighbourSets();
    return grown;
}

// Prim takes {2,3} at 4, then compares the edges leaving {2,3}: {2,1} at 5 beats {3,1} at 7, which
// remains a candidate.
const Weighted Traced = {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}};
// A square of equal weights and its diagonal: every step a tie.
const Weighted Ties = {{1, 2, 1}, {1, 4, 1}, {1, 3, 2}, {2, 3, 1}, {3, 4, 1}};
// Two parts: the growth ends after {3,4}.
const Weighted Parted = {{1, 2, 3}, {3, 4, 1}, {3, 5, 2}};

// The order of the arguments is kept, so "{2,1}" says that 2 was in the tree and 1 joined it.
// Sorting here would hide a step recorded the wrong way round.
std::string pairName(uint8_t a, uint8_t b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }

// Looks at each pair once, under its lower vertex, so the text is in ascending order and can be
// compared as a whole. A pair noted just under its higher vertex would not appear, and no
// candidates give an empty string.
std::string candidatesOf(const GrowthRecord::Step& step, uint8_t n) {
    std::string text;
    for (uint8_t a = 1; a <= n; ++a) {
        for (uint8_t b = a + 1; b <= n; ++b) {
            if (step.candidates[a].contains(b)) text += pairName(a, b);
        }
    }
    return text;
}

// The taken edge is not among its own candidates, and the first step from the lightest edge has
// none, because no tree exists yet for an edge to leave. In the tied graph {1,3} of weight 2 is
// still listed beside edges of weight 1: candidates are the edges leaving the tree, not the
// equally light ones.
TEST(GrowthRecord, KeepsEachStepAsTheSearchTellsIt) {
    struct Step {
        std::string taken;
        uint16_t weight;
        StepReason reason;
        std::string candidates;
    };
    const struct {
        const char* name;
        uint8_t n;
        const Weighted& typed;
        std::vector<Step> steps;
        bool disconnected;
    } cases[] = {
        {"the traced pass",
         3,
         Traced,
         {{"{2,3}", 4, StepReason::LightestInGraph, ""}, {"{2,1}", 5, StepReason::LightestLeavingTree, "{1,3}"}},
         false},
        {"ties: the lowest entry wins, every other edge leaving the tree is shown",
         4,
         Ties,
         {{"{1,2}", 1, StepReason::LightestInGraph, ""},
          {"{1,4}", 1, StepReason::LightestLeavingTree, "{1,3}{2,3}"},
          {"{2,3}", 1, StepReason::LightestLeavingTree, "{1,3}{3,4}"}},
         false},
        {"a graph in two parts",
         5,
         Parted,
         {{"{3,4}", 1, StepReason::LightestInGraph, ""}, {"{3,5}", 2, StepReason::LightestLeavingTree, ""}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Grown grown = grow(c.n, c.typed);
        const GrowthRecord& record = *grown.record;
        // Must stop the test on a mismatch: the loop below runs to the record's count and indexes
        // c.steps with it.
        ASSERT_EQ(record.stepCount(), c.steps.size());
        for (uint8_t k = 1; k <= record.stepCount(); ++k) {
            const GrowthRecord::Step& step = record.at(k);
            // Steps are numbered from 1 in the record and from 0 in the vector.
            const Step& expected = c.steps[k - 1u];
            EXPECT_EQ(pairName(step.taken.from, step.taken.to), expected.taken) << "step " << int(k);
            EXPECT_EQ(step.taken.weight, expected.weight) << "step " << int(k);
            EXPECT_EQ(step.reason, expected.reason) << "step " << int(k);
            EXPECT_EQ(candidatesOf(step, c.n), expected.candidates) << "step " << int(k);
        }
        // Five vertices need four edges, but from {3,4} the growth reaches just vertex 5, so the
        // parted graph ends after two steps with 1 and 2 outside.
        EXPECT_EQ(record.endsDisconnected(), c.disconnected);
    }
}

// A display that notes the pictures it keeps and, at every key wait, the
// picture the user sees then.
class StepDisplay final : public graphics::Display {
public:
    explicit StepDisplay(bool keeps, bool questions = true) : keeps_(keeps), questions_(questions) {}
    bool open() override { return true; }
    void show(const Drawing& picture) override { shown_ = &picture; }
    void close() override { shown_ = nullptr; }
    bool keepsDrawings() const override { return keeps_; }
    void keep(const Drawing& picture) override { kept.push_back(std::make_unique<Drawing>(picture)); }
    bool showsQuestions() const override { return questions_; }

    const Drawing* shown() const { return shown_; }
    std::vector<std::unique_ptr<Drawing>> kept;

private:
    bool keeps_;
    bool questions_;
    const Drawing* shown_ = nullptr;
};

// What one picture shows: each drawn pair's colour (the last call wins),
// thickness and whether it is dashed, its labels in the order placed, and its captions as UTF-8; and
// the text screen's last row under it.
struct Seen {
    uint8_t step = 0;
    std::map<std::string, std::pair<int, int>> lines;  // "{a,b}" by vertex number: colour, thickness
    std::string dashed;                                // the pairs drawn dashed, as "{1,2}{1,3}"
    std::string top, bottom;
    std::string legend;   // each row as "colour/thickness text;", "colour/thickness- text;" dashed
    std::string rings;    // the vertices with a ring round their disc, as "1 3 "
    std::string working;  // the heading, then each edge as "mark{a,b}weight/colour" ('C'hosen,
                          // 'O'ffered, 'T'aken, 'X' closes a cycle, '.' to come)
    bool question = false;
    std::vector<std::string> labels;  // "{a,b} weight colour"
    std::string lastRow;              // trailing blanks cut
};

std::string utf8Of(const char* bytes, uint8_t length) {
    std::string text;
    for (uint8_t i = 0; i < length; ++i) {
        char utf8[4];
        text.append(utf8, putUtf8(cp866ToUnicode(static_cast<uint8_t>(bytes[i])), utf8));
    }
    return text;
}

std::string utf8Of(const Caption& caption) { return utf8Of(caption.text.data(), caption.textLength); }

Seen seenIn(const Drawing& picture) {
    // The discs, in vertex order, name the centres; a ring is a larger disc under one.
    std::map<std::pair<int, int>, int> vertexAt;
    std::vector<std::pair<int, int>> ringed;
    for (uint16_t i = 0; i < picture.callCount; ++i) {
        const DrawCall& call = picture.calls[i];
        if (call.kind != DrawCall::Kind::Disc) continue;
        if (call.x2 > 10) {
            ringed.push_back({call.x1, call.y1});
        } else {
            vertexAt[{call.x1, call.y1}] = static_cast<int>(vertexAt.size()) + 1;
        }
    }
    Seen seen;
    for (const auto& at : ringed) seen.rings += std::to_string(vertexAt[at]) + " ";
    for (uint8_t i = 0; i < picture.legend.rowCount; ++i) {
        const auto& row = picture.legend.rows[i];
        seen.legend += std::to_string(row.colour) + "/" + std::to_string(row.thickness) + (row.dashed ? "- " : " ") +
                       utf8Of(row.text.data(), row.textLength) + ";";
    }
    const auto& working = picture.working;
    seen.working = utf8Of(working.heading.data(), working.headingLength);
    for (uint16_t i = 0; i < working.edgeCount; ++i) {
        const auto& edge = working.edges[i];
        seen.working += std::string(" ") + "COTX."[static_cast<int>(edge.mark)] + "{" + std::to_string(edge.from) +
                        "," + std::to_string(edge.to) + "}" + std::to_string(edge.weight) + "/" +
                        std::to_string(edge.colour);
    }
    seen.step = picture.growthStep;
    seen.question = picture.question;
    for (uint16_t i = 0; i < picture.callCount; ++i) {
        const DrawCall& call = picture.calls[i];
        if (call.kind != DrawCall::Kind::Line && call.kind != DrawCall::Kind::LineLabel) continue;
        int a = vertexAt[{call.x1, call.y1}], b = vertexAt[{call.x2, call.y2}];
        if (a > b) std::swap(a, b);
        const std::string pair = "{" + std::to_string(a) + "," + std::to_string(b) + "}";
        if (call.kind == DrawCall::Kind::Line) {
            seen.lines[pair] = {call.colour, call.thickness};
            if (call.dashed && seen.dashed.find(pair) == std::string::npos) seen.dashed += pair;
        } else {
            seen.labels.push_back(pair + " " + std::string(call.text.data(), call.textLength) + " c" +
                                  std::to_string(call.colour));
        }
    }
    seen.top = utf8Of(picture.captions[static_cast<uint8_t>(Caption::Place::Top)]);
    seen.bottom = utf8Of(picture.captions[static_cast<uint8_t>(Caption::Place::Bottom)]);
    return seen;
}

// Records what the user sees at each key wait.
class SeenAtWaits final : public Device {
public:
    SeenAtWaits(ScriptedKeyboard& keys, const StepDisplay& display) : keys_(keys), display_(display) {}
    void present(const Screen& screen, ScreenPosition cursor) override { keys_.present(screen, cursor); }
    void ringBell() override { keys_.ringBell(); }
    KeyEvent nextKey() override {
        if (display_.shown() != nullptr) {
            waits.push_back(seenIn(*display_.shown()));
        } else {
            waits.emplace_back();
            waits.back().top = "(text)";
        }
        std::string row = testing::screenRow(keys_.lastScreen(), ScreenHeight);
        waits.back().lastRow = row.erase(row.find_last_not_of(' ') + 1);
        return keys_.nextKey();
    }
    std::vector<Seen> waits;

private:
    ScriptedKeyboard& keys_;
    const StepDisplay& display_;
};

struct GrowthRig {
    explicit GrowthRig(bool keeps = false, bool questions = true) : display(keeps, questions), waits(keys, display) {}
    ScriptedKeyboard keys;
    StepDisplay display;
    SeenAtWaits waits;
    Console console{waits};
    graphics::Graphics graphics{console, display};
};

using Lines = std::map<std::string, std::pair<int, int>>;

// At step k: the graph in dark grey, the tree before it red, its edge yellow
// and thick, the edges it was chosen from blue; the captions name the edge
// and why; then the finished tree, red.
TEST(GrowthPictures, EachKeyShowsTheNextStepThenTheTree) {
    const Grown grown = grow(3, Traced);
    auto rig = std::make_unique<GrowthRig>();
    rig->keys.key(KeyEnter).key(' ').key(' ').key(' ');
    drawGraph(rig->console, rig->graphics, 3, grown.tree, {.growth = grown.record.get()});
    EXPECT_EQ(rig->keys.keysLeft(), 0u);
    const std::vector<Seen>& w = rig->waits.waits;
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0].top, "(text)") << "the draw prompt";

    EXPECT_EQ(w[1].step, 1);
    EXPECT_EQ(w[1].lines, (Lines{{"{1,2}", {DarkGrey, 1}}, {"{1,3}", {DarkGrey, 1}}, {"{2,3}", {Yellow, 3}}}));
    EXPECT_EQ(w[1].dashed, "{1,2}{1,3}") << "the edges left out";
    EXPECT_EQ(w[1].bottom, "Шаг 1 из 2: ребро {2,3}, длина 4");
    EXPECT_EQ(w[1].top, "самое лёгкое ребро графа");

    EXPECT_EQ(w[2].step, 2);
    EXPECT_EQ(w[2].lines, (Lines{{"{1,2}", {Yellow, 3}}, {"{1,3}", {Blue, 1}}, {"{2,3}", {Red, 2}}}));
    EXPECT_EQ(w[2].dashed, "");
    EXPECT_EQ(w[2].bottom, "Шаг 2 из 2: ребро {2,1}, длина 5; Enter ─ дерево");
    EXPECT_EQ(w[2].top, "самое лёгкое из выходящих из дерева");

    EXPECT_EQ(w[3].step, 0) << "the finished tree";
    EXPECT_EQ(w[3].lines, (Lines{{"{1,2}", {Red, 1}}, {"{2,3}", {Red, 1}}})) << "as without the steps";
    EXPECT_EQ(w[3].top, "");
    EXPECT_EQ(rig->display.shown(), nullptr) << "the picture is closed";
}

// The legend names each kind of line the step shows, the new edge first;
// Kruskal's blue edges close a cycle. Rings mark the tree before the step,
// from a start vertex at step 1 already.
TEST(GrowthPictures, TheLegendAndTheRingsOfTheTree) {
    const Weighted cycle = {{1, 2, 1}, {2, 3, 2}, {1, 3, 3}, {3, 4, 4}};
    const struct {
        const char* name;
        uint8_t n;
        const Weighted& typed;
        GrowthMethod method;
        uint8_t start;
        std::vector<std::string> legends;
        std::vector<std::string> rings;
    } cases[] = {
        {"the traced pass",
         3,
         Traced,
         GrowthMethod::Prim,
         0,
         {"14/3 новое ребро;8/1- не вошли;", "14/3 новое ребро;4/2 в дереве;1/1 рассматривались;"},
         {"", "2 3 "}},
        {"Kruskal's",
         4,
         cycle,
         GrowthMethod::Kruskal,
         0,
         {"14/3 новое ребро;8/1- не вошли;", "14/3 новое ребро;4/2 в дереве;8/1- не вошли;",
          "14/3 новое ребро;4/2 в дереве;1/1 замыкают цикл;"},
         {"", "1 2 ", "1 2 3 "}},
        {"Prim's from vertex 3",
         4,
         cycle,
         GrowthMethod::Prim,
         3,
         {"14/3 новое ребро;1/1 рассматривались;8/1- не вошли;", "14/3 новое ребро;4/2 в дереве;1/1 рассматривались;",
          "14/3 новое ребро;4/2 в дереве;8/1- не вошли;"},
         {"3 ", "2 3 ", "1 2 3 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Grown grown = grow(c.n, c.typed, c.method, c.start);
        auto rig = std::make_unique<GrowthRig>();
        rig->keys.key(KeyEnter);
        for (std::size_t k = 0; k <= c.legends.size(); ++k) rig->keys.key(' ');
        drawGraph(rig->console, rig->graphics, c.n, grown.tree, {.growth = grown.record.get()});
        const std::vector<Seen>& w = rig->waits.waits;
        ASSERT_EQ(w.size(), c.legends.size() + 2);
        for (std::size_t k = 0; k < c.legends.size(); ++k) {
            EXPECT_EQ(w[k + 1].legend, c.legends[k]) << "step " << k + 1;
            EXPECT_EQ(w[k + 1].rings, c.rings[k]) << "step " << k + 1;
        }
        EXPECT_EQ(w.back().legend, "") << "the finished tree has none";
        EXPECT_EQ(w.back().rings, "");
    }
}

// The top caption tells a tie, how many were as light and which rule chose;
// Kruskal's, that the edges passed over close a cycle.
TEST(GrowthPictures, TheCaptionsTellTiesAndTheEdgesThatCloseACycle) {
    const Weighted twoFromOne = {{1, 2, 1}, {1, 3, 1}};
    const Weighted triangles = {{1, 2, 1}, {1, 3, 1}, {2, 3, 1}, {3, 4, 2}, {3, 5, 2}, {4, 5, 2}};
    const struct {
        const char* name;
        uint8_t n;
        const Weighted& typed;
        GrowthMethod method;
        uint8_t start;
        std::string_view answers;
        std::vector<std::string> tops;
    } cases[] = {
        {"Prim's: the first typed of the graph, then the lowest tree vertex",
         4,
         Ties,
         GrowthMethod::Prim,
         0,
         "",
         {"самое лёгкое ребро графа; из 4 равных ─ введённое первым",
          "из 2 равных выходящих ─ от меньшей вершины дерева", "из 2 равных выходящих ─ от меньшей вершины дерева"}},
        {"Prim's from a vertex: two from it, the first typed",
         3,
         twoFromOne,
         GrowthMethod::Prim,
         1,
         "",
         {"из 2 равных выходящих ─ введённое первым", "самое лёгкое из выходящих из дерева"}},
        {"the quiz's answer is the named one",
         4,
         Ties,
         GrowthMethod::Prim,
         0,
         "2 3\r0\r0\r",
         {"самое лёгкое ребро графа; из 4 равных ─ названное", "из 2 равных выходящих ─ от меньшей вершины дерева",
          "из 2 равных выходящих ─ от меньшей вершины дерева"}},
        {"Kruskal's: ties, then ties and a cycle",
         5,
         triangles,
         GrowthMethod::Kruskal,
         0,
         "",
         {"из 3 равных, не замыкающих цикла, ─ введённое первым",
          "из 2 равных, не замыкающих цикла, ─ введённое первым",
          "из 3 равных ─ введённое первым; пропущенные замыкают цикл",
          "из 2 равных, не замыкающих цикла, ─ введённое первым"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Grown grown = grow(c.n, c.typed, c.method, c.start, c.answers);
        auto rig = std::make_unique<GrowthRig>();
        rig->keys.key(KeyEnter);
        for (std::size_t k = 0; k <= c.tops.size(); ++k) rig->keys.key(' ');
        drawGraph(rig->console, rig->graphics, c.n, grown.tree, {.growth = grown.record.get()});
        const std::vector<Seen>& w = rig->waits.waits;
        ASSERT_EQ(w.size(), c.tops.size() + 2);
        for (std::size_t k = 0; k < c.tops.size(); ++k) EXPECT_EQ(w[k + 1].top, c.tops[k]) << "step " << k + 1;
    }
}

// Every caption fits a picture 512 pixels wide (80 x 25 cells of 8 x 16) at
// m = 1: 64 characters, with the largest numbers in it.
TEST(GrowthPictures, EveryCaptionFitsTheSmallestPictureOfItsSteps) {
    const StepEdge widest{59, 60, 65535};
    for (const std::string_view typed : {"", "59"}) {
        EXPECT_LE(stepCaption(59, 59, widest, typed).bytes().size(), 64u) << typed;
        EXPECT_LE(stepCaption(58, 59, widest, typed).bytes().size(), 64u) << typed;
    }
    EXPECT_LE(stepCaption(1, 1, widest).bytes().size() * 8, 640u) << "the last of one step at 640 pixels";
    for (const StepReason reason :
         {StepReason::LightestInGraph, StepReason::LightestLeavingTree, StepReason::LightestWithoutCycle}) {
        for (const TieRule rule : {TieRule::FirstTyped, TieRule::LowestTreeVertex, TieRule::Named}) {
            // Only Prim's steps after the first have a tree vertex to choose by.
            if (rule == TieRule::LowestTreeVertex && reason != StepReason::LightestLeavingTree) continue;
            for (const bool passedOver : {false, true}) {
                for (const uint16_t asLight : {1, 1770}) {
                    const CaptionText text =
                        reasonCaption(reason, false, {.asLight = asLight, .tieRule = rule, .passedOver = passedOver});
                    EXPECT_LE(text.bytes().size(), 64u) << int(reason) << " " << int(rule) << " " << asLight;
                }
            }
        }
    }
    EXPECT_LE(reasonCaption(StepReason::LightestInGraph, true).bytes().size(), 64u);
}

// Beside each step, what the method chose from: Prim's the edges leaving the
// tree (at the first step every edge), lightest first, the chosen one first
// of its weight; Kruskal's every edge in its order, each taken, chosen,
// passed over as it closes a cycle, or still to come.
TEST(GrowthPictures, TheWorkingDataIsWhatTheMethodChoseFrom) {
    const Weighted cycle = {{1, 2, 1}, {2, 3, 2}, {1, 3, 3}, {3, 4, 4}};
    const struct {
        const char* name;
        uint8_t n;
        const Weighted& typed;
        GrowthMethod method;
        std::vector<std::string> steps;
    } cases[] = {
        {"Prim's on the traced graph",
         3,
         Traced,
         GrowthMethod::Prim,
         {"Рёбра графа: C{2,3}4/14 O{1,2}5/8 O{1,3}7/8", "Рёбра из дерева: C{2,1}5/14 O{3,1}7/1"}},
        {"Prim's ties: the chosen one first",
         4,
         Ties,
         GrowthMethod::Prim,
         {"Рёбра графа: C{1,2}1/14 O{1,4}1/8 O{2,3}1/8 O{3,4}1/8 O{1,3}2/8",
          "Рёбра из дерева: C{1,4}1/14 O{2,3}1/1 O{1,3}2/1", "Рёбра из дерева: C{2,3}1/14 O{4,3}1/1 O{1,3}2/1"}},
        {"Kruskal's",
         4,
         cycle,
         GrowthMethod::Kruskal,
         {"Рёбра по весу: C{1,2}1/14 .{2,3}2/8 .{1,3}3/8 .{3,4}4/8",
          "Рёбра по весу: T{1,2}1/4 C{2,3}2/14 .{1,3}3/8 .{3,4}4/8",
          "Рёбра по весу: T{1,2}1/4 T{2,3}2/4 X{1,3}3/1 C{3,4}4/14"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Grown grown = grow(c.n, c.typed, c.method);
        auto rig = std::make_unique<GrowthRig>();
        rig->keys.key(KeyEnter);
        for (std::size_t k = 0; k <= c.steps.size(); ++k) rig->keys.key(' ');
        drawGraph(rig->console, rig->graphics, c.n, grown.tree, {.growth = grown.record.get()});
        const std::vector<Seen>& w = rig->waits.waits;
        ASSERT_EQ(w.size(), c.steps.size() + 2);
        for (std::size_t k = 0; k < c.steps.size(); ++k) EXPECT_EQ(w[k + 1].working, c.steps[k]) << "step " << k + 1;
        EXPECT_EQ(w.back().working, "") << "the finished tree has none";
    }
}

TEST(GrowthPictures, TiesShowEveryEdgeLeavingTheTreeInBlue) {
    const Grown grown = grow(4, Ties);
    auto rig = std::make_unique<GrowthRig>();
    rig->keys.key(KeyEnter).key(' ').key(' ').key(' ').key(' ');
    drawGraph(rig->console, rig->graphics, 4, grown.tree, {.growth = grown.record.get()});
    const std::vector<Seen>& w = rig->waits.waits;
    ASSERT_EQ(w.size(), 5u);
    const Lines expected[] = {
        {{"{1,2}", {Yellow, 3}},
         {"{1,3}", {DarkGrey, 1}},
         {"{1,4}", {DarkGrey, 1}},
         {"{2,3}", {DarkGrey, 1}},
         {"{3,4}", {DarkGrey, 1}}},
        {{"{1,2}", {Red, 2}},
         {"{1,3}", {Blue, 1}},
         {"{1,4}", {Yellow, 3}},
         {"{2,3}", {Blue, 1}},
         {"{3,4}", {DarkGrey, 1}}},
        {{"{1,2}", {Red, 2}}, {"{1,3}", {Blue, 1}}, {"{1,4}", {Red, 2}}, {"{2,3}", {Yellow, 3}}, {"{3,4}", {Blue, 1}}},
    };
    for (uint8_t k = 1; k <= 3; ++k) EXPECT_EQ(w[k].lines, expected[k - 1]) << "step " << int(k);
    EXPECT_EQ(w[3].bottom, "Шаг 3 из 3: ребро {2,3}, длина 1; Enter ─ дерево");
}

// Kruskal's steps: the edges passed over since the last one taken, because
// they close a cycle, in blue; Prim from a vertex: the edges at it in blue at
// step 1, with the reason of every later step.
TEST(GrowthPictures, TheOtherMethodsShowTheirOwnSteps) {
    const Weighted cycle = {{1, 2, 1}, {2, 3, 2}, {1, 3, 3}, {3, 4, 4}};
    auto rig = std::make_unique<GrowthRig>();
    rig->keys.key(KeyEnter).key(' ').key(' ').key(' ').key(' ');
    const Grown kruskal = grow(4, cycle, GrowthMethod::Kruskal);
    drawGraph(rig->console, rig->graphics, 4, kruskal.tree, {.growth = kruskal.record.get()});
    const std::vector<Seen>& w = rig->waits.waits;
    ASSERT_EQ(w.size(), 5u);
    for (uint8_t k = 1; k <= 2; ++k) EXPECT_EQ(w[k].top, "самое лёгкое, не замыкающее цикла") << int(k);
    EXPECT_EQ(w[3].top, "самое лёгкое, не замыкающее цикла; пропущенные замыкают цикл") << "{1,3} passed over";
    EXPECT_EQ(w[3].bottom, "Шаг 3 из 3: ребро {3,4}, длина 4; Enter ─ дерево");
    EXPECT_EQ(w[3].lines,
              (Lines{{"{1,2}", {Red, 2}}, {"{1,3}", {Blue, 1}}, {"{2,3}", {Red, 2}}, {"{3,4}", {Yellow, 3}}}));

    auto fromVertex = std::make_unique<GrowthRig>();
    fromVertex->keys.key(KeyEnter).key(' ').key(' ').key(' ').key(' ');
    const Grown prim = grow(4, cycle, GrowthMethod::Prim, 3);
    drawGraph(fromVertex->console, fromVertex->graphics, 4, prim.tree, {.growth = prim.record.get()});
    const std::vector<Seen>& v = fromVertex->waits.waits;
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[1].top, "самое лёгкое из выходящих из дерева");
    EXPECT_EQ(v[1].bottom, "Шаг 1 из 3: ребро {3,2}, длина 2");
    EXPECT_EQ(v[1].lines,
              (Lines{{"{1,2}", {DarkGrey, 1}}, {"{1,3}", {Blue, 1}}, {"{2,3}", {Yellow, 3}}, {"{3,4}", {Blue, 1}}}));
}

TEST(GrowthPictures, TheLastStepOfAGraphInPartsSaysTheTreeGrowsNoFurther) {
    const Grown grown = grow(5, Parted);
    auto rig = std::make_unique<GrowthRig>();
    rig->keys.key(KeyEnter).key(' ').key(' ').key(' ');
    drawGraph(rig->console, rig->graphics, 5, grown.tree, {.growth = grown.record.get()});
    const std::vector<Seen>& w = rig->waits.waits;
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[1].top, "самое лёгкое ребро графа");
    EXPECT_EQ(w[2].top, "граф несвязный: дерево дальше не растёт");
    EXPECT_EQ(w[2].bottom, "Шаг 2 из 2: ребро {3,5}, длина 2; Enter ─ дерево");
    EXPECT_EQ(w[2].lines.at("{1,2}"), (std::pair{int{DarkGrey}, 1}));
    EXPECT_EQ(w[3].step, 0);
}

// Esc at the prompt skips the growth and the tree. At a step Left goes back
// (refused at the first), Home to the first, End and Esc to the tree, digits
// and Enter to that step (Backspace edits them; a number outside 1..m, or a
// third digit, is refused); every other key goes on. At the tree Left goes
// back to the last step and any other key closes it.
TEST(GrowthPictures, TheKeys) {
    const Grown grown = grow(4, Ties);
    // 0 then a scan code is an extended key.
    const struct {
        const char* name;
        std::vector<uint8_t> codes;
        std::vector<uint8_t> stepsSeen;
        std::size_t bells;
    } cases[] = {
        {"Esc at the prompt", {KeyEscape}, {}, 0},
        {"Esc at the first step", {KeyEnter, KeyEscape, ' '}, {1, 0}, 0},
        {"Esc at the second step", {KeyEnter, ' ', KeyEscape, ' '}, {1, 2, 0}, 0},
        {"an extended key is one key", {KeyEnter, 0, ScanUp, 0, ScanRight, 0, ScanF1, 'x'}, {1, 2, 3, 0}, 0},
        {"Enter as the prompt's key is a key too", {KeyEnter, KeyEnter, KeyEnter, KeyEnter, ' '}, {1, 2, 3, 0}, 0},
        {"Left goes back, and at the first step rings the bell",
         {KeyEnter, ' ', 0, ScanLeft, 0, ScanLeft, ' ', ' ', ' ', ' '},
         {1, 2, 1, 1, 2, 3, 0},
         1},
        {"Home and End", {KeyEnter, ' ', ' ', 0, ScanHome, 0, ScanEnd, ' '}, {1, 2, 3, 1, 0}, 0},
        {"Left at the tree goes back to the last step", {KeyEnter, KeyEscape, 0, ScanLeft, ' ', ' '}, {1, 0, 3, 0}, 0},
        {"a step's number and Enter", {KeyEnter, '3', KeyEnter, '1', KeyEnter, KeyEscape, ' '}, {1, 1, 3, 3, 1, 0}, 0},
        {"numbers refused, Backspace, and Backspace without digits going on",
         {KeyEnter, '4', KeyEnter, '1', '2', '3', KeyBackspace, KeyBackspace, '0', KeyEnter, '2', KeyEnter,
          KeyBackspace, ' ', ' '},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 0},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rig = std::make_unique<GrowthRig>();
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            if (c.codes[i] == 0) {
                rig->keys.extended(c.codes[++i]);
            } else {
                rig->keys.key(c.codes[i]);
            }
        }
        drawGraph(rig->console, rig->graphics, 4, grown.tree, {.growth = grown.record.get()});
        EXPECT_EQ(rig->keys.keysLeft(), 0u);
        std::vector<uint8_t> steps;
        for (std::size_t i = 1; i < rig->waits.waits.size(); ++i) steps.push_back(rig->waits.waits[i].step);
        EXPECT_EQ(steps, c.stepsSeen);
        EXPECT_EQ(rig->keys.bellCount(), c.bells);
        EXPECT_EQ(rig->display.shown(), nullptr) << "the picture is closed";
    }
}

// The digits typed stand on the step's caption row as they are typed.
TEST(GrowthPictures, TheDigitsTypedEchoOnTheCaption) {
    const Grown grown = grow(4, Ties);
    auto rig = std::make_unique<GrowthRig>();
    rig->keys.key(KeyEnter).key('1').key('2').key(KeyBackspace).key(KeyEnter).key(KeyEscape).key(' ');
    drawGraph(rig->console, rig->graphics, 4, grown.tree, {.growth = grown.record.get()});
    std::vector<std::string> bottoms;
    for (std::size_t i = 1; i < rig->waits.waits.size(); ++i) bottoms.push_back(rig->waits.waits[i].bottom);
    EXPECT_EQ(bottoms, (std::vector<std::string>{
                           "Шаг 1 из 3: ребро {1,2}, длина 1",
                           "Шаг 1 из 3: ребро {1,2}, длина 1; к шагу: 1_",
                           "Шаг 1 из 3: ребро {1,2}, длина 1; к шагу: 12_",
                           "Шаг 1 из 3: ребро {1,2}, длина 1; к шагу: 1_",
                           "Шаг 1 из 3: ребро {1,2}, длина 1",
                           "",
                       }));
}

// Where the display keeps pictures, every step is kept as the growth starts,
// before the first is shown, even if Esc then skips them.
TEST(GrowthPictures, EveryStepIsKeptWhenTheGrowthStarts) {
    const Grown grown = grow(4, Ties);
    auto rig = std::make_unique<GrowthRig>(true);
    rig->keys.key(KeyEnter).key(KeyEscape).key(' ');
    const Graph& weights = grown.graph;
    drawGraph(rig->console, rig->graphics, 4, grown.tree, {.weights = &weights, .growth = grown.record.get()});
    ASSERT_EQ(rig->display.kept.size(), 3u);
    for (uint8_t k = 1; k <= 3; ++k) {
        const Drawing& kept = *rig->display.kept[k - 1u];
        EXPECT_EQ(kept.growthStep, k);
        const std::string edges[] = {"{1,2}", "{1,4}", "{2,3}"};
        EXPECT_EQ(seenIn(kept).bottom, "Шаг " + std::to_string(k) + " из 3: ребро " + edges[k - 1u] + ", длина 1" +
                                           (k == 3 ? "; Enter ─ дерево" : ""));
        uint16_t labels = 0;
        for (uint16_t i = 0; i < kept.callCount; ++i) labels += kept.calls[i].kind == DrawCall::Kind::LineLabel;
        EXPECT_EQ(labels, 5u) << "every edge's weight, as usual";
    }
    EXPECT_EQ(rig->waits.waits.size(), 3u) << "the prompt, step 1, the tree";
}

// ---- The quiz's picture -----------------------------------------------------

// Two trees of one length: {2,3} first, then {2,1} and {3,4} tie.
const Weighted Square = {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}, {3, 4, 5}, {1, 4, 9}};

// While the quiz asks, the graph is in view with its weights and the tree
// grown so far, red and twice as wide, and nothing of what the method
// chooses from; the question, the answer as it is typed and why the last
// pair was wrong stand on the screen's last row, under the picture. The
// picture goes once the tree is grown.
TEST(QuizPicture, TheGraphWithTheTreeSoFarIsInViewWhileTheQuizAsks) {
    const Graph graph = graphWith(4, Square);
    auto rig = std::make_unique<GrowthRig>();
    rig->keys.type("2 4\r2 3\r1 2\r3 4\r");
    QuizPicture view(rig->graphics, graph);
    findSpanningTree(rig->console, graph, nullptr, {.quiz = true, .quizView = &view});
    EXPECT_EQ(rig->keys.keysLeft(), 0u);
    EXPECT_EQ(rig->display.shown(), nullptr) << "the picture is closed";
    const std::vector<Seen>& w = rig->waits.waits;
    ASSERT_EQ(w.size(), 16u) << "a wait for every key";
    for (const Seen& seen : w) {
        EXPECT_TRUE(seen.question);
        EXPECT_EQ(seen.step, 0);
        EXPECT_EQ(seen.top + seen.bottom, "") << "no captions";
    }
    const Lines none = {{"{1,2}", {DarkGrey, 1}},
                        {"{1,3}", {DarkGrey, 1}},
                        {"{1,4}", {DarkGrey, 1}},
                        {"{2,3}", {DarkGrey, 1}},
                        {"{3,4}", {DarkGrey, 1}}};
    EXPECT_EQ(w[0].lines, none);
    EXPECT_EQ(w[0].lastRow, "Следующее ребро:");
    EXPECT_EQ(w[1].lastRow, "Следующее ребро: 2");
    EXPECT_EQ(w[3].lastRow, "Следующее ребро: 2 4");
    EXPECT_EQ(w[4].lastRow, "{2,4}: такого ребра нет. Следующее ребро:");
    EXPECT_EQ(w[4].lines, none);
    EXPECT_EQ(w[7].lastRow, "{2,4}: такого ребра нет. Следующее ребро: 2 3");

    Lines grown = none;
    grown["{2,3}"] = {Red, 2};
    EXPECT_EQ(w[8].lastRow, "Следующее ребро:");
    EXPECT_EQ(w[8].lines, grown);
    // Every pair's weight, the tree's placed first.
    EXPECT_EQ(w[8].labels,
              (std::vector<std::string>{"{2,3} 4 c4", "{1,2} 5 c8", "{1,3} 7 c8", "{1,4} 9 c8", "{3,4} 5 c8"}));
    grown["{1,2}"] = {Red, 2};
    EXPECT_EQ(w[12].lines, grown);

    // The box got the rows as the screen's other rows: the last row is blank again.
    const std::vector<std::string> box = testing::screenLines(rig->console.screen());
    EXPECT_EQ(box[1].substr(box[1].find("Следующее")), "Следующее ребро: 2 4                  │");
    EXPECT_EQ(box[ScreenHeight - 1], "");
}

// Where the display shows no question under a picture, or cannot show
// pictures at all, the quiz asks in the report box, with no error.
TEST(QuizPicture, WithoutAPictureTheQuestionStaysInTheBox) {
    const Graph graph = graphWith(4, Square);
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "a display that shows no questions" : "a display that cannot open");
        ScriptedKeyboard keys("2 3\r0\r0\r");
        Console console(keys);
        // As the terminal with --graphics none: questions would be shown, pictures cannot be.
        struct ClosedDisplay final : graphics::Display {
            bool open() override { return false; }
            void show(const Drawing&) override {}
            void close() override {}
            bool showsQuestions() const override { return true; }
        };
        std::unique_ptr<graphics::Display> display;
        if (opens) {
            display = std::make_unique<StepDisplay>(false, false);
        } else {
            display = std::make_unique<ClosedDisplay>();
        }
        graphics::Graphics graphics(console, *display);
        QuizPicture view(graphics, graph);
        findSpanningTree(console, graph, nullptr, {.quiz = true, .quizView = &view});
        EXPECT_EQ(keys.keysLeft(), 0u);
        EXPECT_FALSE(graphics.started());
        const std::vector<std::string> box = testing::screenLines(console.screen());
        EXPECT_EQ(box[4].substr(box[4].find("Сумма")), "Сумма длин ребер = 14                 │");
    }
}

// WCAG's contrast ratio of two sRGB colours.
double contrast(Rgb a, Rgb b) {
    const auto luminance = [](Rgb c) {
        // Channels are made linear before they are weighted, since sRGB values are not
        // proportional to light.
        const auto linear = [](uint8_t v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
    };
    const double la = luminance(a) + 0.05, lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

// Every colour a growth picture draws reads on cyan at 2.5:1 or more; the
// light grey the overlay used before does not.
TEST(GrowthPictures, EveryColourReadsOnCyan) {
    const Rgb cyan = VgaPalette[3];
    // The ratios are worked out beforehand, so a changed palette entry fails here even if it still
    // passes 2.5. Colour 7, the light grey, is listed for its low value and left out of the
    // minimum below.
    const std::vector<std::pair<uint8_t, double>> colours = {{Blue, 4.64},  {Yellow, 2.69},   {Red, 2.71},
                                                             {White, 2.87}, {DarkGrey, 2.60}, {7, 1.23}};
    for (const auto& [colour, ratio] : colours) {
        EXPECT_NEAR(contrast(VgaPalette[colour], cyan), ratio, 0.01) << int(colour);
        if (colour != 7) {
            EXPECT_GE(contrast(VgaPalette[colour], cyan), 2.5) << int(colour);
        }
    }
}

}  // namespace
}  // namespace ostov
