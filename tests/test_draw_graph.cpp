#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/program_stop.h"
#include "graph/graph.h"
#include "graphics/canvas.h"
#include "graphics/drawing.h"
#include "graphics/graphics.h"
#include "graphics/line_label.h"
#include "images/indexed_image.h"
#include "images/symbols_view.h"
#include "picture/draw_graph.h"
#include "picture/vertex_layout.h"
#include "search/prim_growth.h"
#include "support/mode_pixels.h"
#include "support/recorded_display.h"
#include "support/screen_text.h"
#include "support/scripted_keyboard.h"
#include "support/traced_weight_labels.h"
#include "support/typed_graph.h"

namespace ostov {
namespace {

using graphics::DrawCall;
using graphics::Drawing;
using testing::ModePixels;
using testing::RecordedDisplay;
using testing::ScriptedKeyboard;
using Call = RecordedDisplay::Call;
using Points = std::vector<std::pair<int16_t, int16_t>>;
using Edges = std::vector<std::pair<uint8_t, uint8_t>>;

// The pixels nearest the ideal line, one per step along its longer axis.
std::vector<graphics::GridPoint> idealLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    std::vector<graphics::GridPoint> points;
    for (int32_t i = 0; i <= steps; ++i) {
        const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
        points.push_back({static_cast<int32_t>(std::floor(x1 + (x2 - x1) * t + 0.5)),
                          static_cast<int32_t>(std::floor(y1 + (y2 - y1) * t + 0.5))});
    }
    return points;
}

// ---- The layout -----------------------------------------------------------

Points centresOf(uint8_t n, int16_t maxX, int16_t maxY) {
    const VertexPoints table = layoutVertices(n, maxX, maxY);
    Points points;
    for (uint16_t i = 1; i <= n + 1u; ++i) points.emplace_back(table[i].x, table[i].y);
    return points;
}

TEST(VertexLayout, CentresOnTheRingClockwiseFromTheRight) {
    struct Case {
        uint8_t n;
        int16_t maxX, maxY;
        Points centres;  // vertices 1..n, then the untouched slot n + 1
    };
    const std::vector<Case> cases = {
        {1, 639, 479, {{626, 239}, {0, 0}}},
        {3, 639, 479, {{626, 239}, {166, 429}, {166, 49}, {0, 0}}},
        {4, 639, 479, {{626, 239}, {319, 458}, {12, 239}, {319, 20}, {0, 0}}},
        {6, 639, 479, {{626, 239}, {472, 429}, {166, 429}, {12, 239}, {166, 49}, {472, 49}, {0, 0}}},
        // A screen lower than the margin: the radius wraps to 65516 and each
        // coordinate keeps the low 16 bits of its sum.
        {4, 0, 0, {{26186, 0}, {0, -20}, {-26186, 0}, {0, 20}, {0, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(centresOf(c.n, c.maxX, c.maxY), c.centres)
            << "n = " << int(c.n) << " on " << c.maxX << " x " << c.maxY;
    }
}

// ---- The picture stage against a recorded display -------------------------

// Passes the script's keys on and notes, at every wait for a key, whether a
// picture was up and how many drawing calls it held: what the user saw then.
class KeyWaitProbe final : public Device {
public:
    struct Wait {
        bool showing = false;
        uint16_t calls = 0;
        friend bool operator==(Wait, Wait) = default;
    };

    KeyWaitProbe(ScriptedKeyboard& keys, const RecordedDisplay& display) : keys_(keys), display_(display) {}

    void present(const Screen& screen, ScreenPosition cursor) override { keys_.present(screen, cursor); }
    KeyEvent nextKey() override {
        const bool showing = display_.showing();
        waits.push_back({showing, showing ? display_.lastDrawing()->callCount : uint16_t{0}});
        return keys_.nextKey();
    }

    std::vector<Wait> waits;

private:
    ScriptedKeyboard& keys_;
    const RecordedDisplay& display_;
};

void PrintTo(const KeyWaitProbe::Wait& wait, std::ostream* os) {
    *os << (wait.showing ? "picture with " + std::to_string(wait.calls) + " calls" : "text");
}

NeighbourSets setsOf(const Edges& edges) {
    NeighbourSets sets{};
    for (const auto& [v, w] : edges) sets[v].add(w);
    return sets;
}

// Each edge in both directions, as the dialog and the search store it.
NeighbourSets bothWays(const Edges& edges) {
    NeighbourSets sets{};
    for (const auto& [v, w] : edges) {
        sets[v].add(w);
        sets[w].add(v);
    }
    return sets;
}

const Edges Triangle = {{1, 2}, {1, 3}, {2, 3}};
const Edges Path = {{1, 2}, {2, 3}};  // the triangle's tree
constexpr uint8_t KeyEnter = 13;
constexpr uint8_t KeyEscape = 27;
constexpr uint8_t KeyUp = 72;
constexpr uint8_t Black = 0, LightGrey = 7, Brown = 6, DarkGrey = 8;

std::vector<std::string> promptWindow(const Screen& screen) {
    std::vector<std::string> rows;
    for (uint8_t y = 19; y <= 23; ++y) rows.push_back(testing::screenText(screen, 21, 59, y));
    return rows;
}

void expectBlackOnBrownPrompt(const Screen& screen) {
    for (uint8_t y = 19; y <= 23; ++y) {
        EXPECT_EQ(testing::colourRow(screen, y, 'b').substr(20, 39), std::string(39, '6')) << "row " << int(y);
        EXPECT_EQ(testing::colourRow(screen, y, 'f').substr(20, 39), std::string(39, '0')) << "row " << int(y);
    }
}

const std::vector<std::string> PromptRows = {
    std::string(39, ' '),
    " ┌───────────┐    ┌──────────────────┐ ",
    " │ESC - Выход│    │ENTER - Изобразить│ ",
    " └───────────┘    └──────────────────┘ ",
    std::string(39, ' '),
};

struct DrawGraphTest : ::testing::Test {
    ScriptedKeyboard keys;
    RecordedDisplay display;
    KeyWaitProbe probe{keys, display};
    Console console{probe};
    graphics::Graphics graphics{console, display};

    void expectPromptWindowActive() {
        // The prompt's corners take what is written, in its black on brown
        // (the last column, on a row where its wrap does not scroll).
        console.gotoXY(1, 1);
        console.writeText("a", 0);
        console.gotoXY(39, 4);
        console.writeText("z", 0);
        EXPECT_EQ(console.screen().cellAt(21, 19), (Cell{'a', 0x60}));
        EXPECT_EQ(console.screen().cellAt(59, 22), (Cell{'z', 0x60}));
        EXPECT_EQ(console.cursor(), (ScreenPosition{21, 23}));
    }
};

TEST_F(DrawGraphTest, EscAtThePromptSkipsThePictureAndLeavesThePrompt) {
    keys.key(KeyEscape);
    drawGraph(console, graphics, 3, bothWays(Triangle));
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_TRUE(display.calls().empty());
    EXPECT_EQ(promptWindow(console.screen()), PromptRows);
    expectBlackOnBrownPrompt(console.screen());
    EXPECT_EQ(console.cursor(), (ScreenPosition{21, 23}));
    expectPromptWindowActive();
}

TEST_F(DrawGraphTest, AnyOtherKeyShowsThePictureUntilTheNextKey) {
    for (const uint8_t key : {KeyEnter, uint8_t{' '}, uint8_t{'q'}, uint8_t{0xE0}}) {
        ScriptedKeyboard script;
        RecordedDisplay shown;
        KeyWaitProbe waits(script, shown);
        Console run(waits);
        graphics::Graphics runGraphics(run, shown);
        script.key(key).key(KeyEscape);  // Esc at the picture is just a key
        drawGraph(run, runGraphics, 3, bothWays(Triangle));
        EXPECT_EQ(script.keysLeft(), 0u) << "key " << int(key);
        EXPECT_EQ(shown.calls(), (std::vector<Call>{Call::Open, Call::Show, Call::Close})) << "key " << int(key);
        // At the second wait the picture is up with its 3 lines, 3 discs and 3 labels.
        EXPECT_EQ(waits.waits, (std::vector<KeyWaitProbe::Wait>{{false, 0}, {true, 9}})) << "key " << int(key);
        EXPECT_FALSE(shown.showing()) << "key " << int(key);
    }
}

TEST_F(DrawGraphTest, AfterThePictureTheTextScreenIsBlankAndThePromptWindowActive) {
    console.setWindow(1, 1, 80, 25);
    console.setTextBackground(1);
    console.clearWindow();  // something on the screen that the picture replaces
    keys.key(KeyEnter).key(KeyEnter);
    drawGraph(console, graphics, 3, bothWays(Triangle));
    const Screen& screen = console.screen();
    for (uint8_t y = 1; y <= ScreenHeight; ++y) {
        EXPECT_EQ(testing::screenRow(screen, y), std::string(ScreenWidth, ' ')) << "row " << int(y);
        EXPECT_EQ(testing::colourRow(screen, y, 'f'), std::string(ScreenWidth, static_cast<char>('0' + LightGrey)))
            << "row " << int(y);
        EXPECT_EQ(testing::colourRow(screen, y, 'b'), std::string(ScreenWidth, static_cast<char>('0' + Black)))
            << "row " << int(y);
    }
    expectPromptWindowActive();
}

TEST_F(DrawGraphTest, AnExtendedKeyStartsThePictureAndItsSecondCodeClosesIt) {
    keys.extended(KeyUp).key(KeyEnter);
    drawGraph(console, graphics, 3, bothWays(Triangle));
    EXPECT_EQ(keys.keysLeft(), 1u);  // the picture waited for no key of its own
    EXPECT_EQ(probe.waits.size(), 1u);
    EXPECT_EQ(display.calls(), (std::vector<Call>{Call::Open, Call::Show, Call::Close}));
}

TEST_F(DrawGraphTest, CtrlBreakAtThePictureStopsWithThePictureStillUp) {
    keys.key(KeyEnter).ctrlBreak();
    try {
        drawGraph(console, graphics, 3, bothWays(Triangle));
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.code(), ExitCode::Break);
    }
    // Taking the picture down on the way out is the terminal's job.
    EXPECT_EQ(display.closeCount(), 0u);
    EXPECT_TRUE(display.showing());
}

TEST_F(DrawGraphTest, GraphicsThatCannotStartStopAtTheFirstDrawingCall) {
    ScriptedKeyboard script;
    RecordedDisplay noDisplay(RecordedDisplay::Opening::Fails);
    Console run(script);
    graphics::Graphics runGraphics(run, noDisplay);
    script.key(KeyEnter);
    try {
        drawGraph(run, runGraphics, 3, bothWays(Triangle));
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.code(), ExitCode::GraphicsNotStarted);
    }
    EXPECT_EQ(noDisplay.calls(), std::vector<Call>{Call::Open});
    // Written from the prompt's last row as text and a line end: the line
    // wraps in the 39 columns, and each new row scrolls the window up.
    const std::vector<std::string> rows = {
        " │ESC - Выход│    │ENTER - Изобразить│ ",
        " └───────────┘    └──────────────────┘ ",
        "BGI Error: Graphics not initialized (us",
        "e InitGraph)                           ",
        std::string(39, ' '),
    };
    EXPECT_EQ(promptWindow(run.screen()), rows);
    expectBlackOnBrownPrompt(run.screen());
    EXPECT_EQ(testing::screenRow(run.screen(), 18), std::string(ScreenWidth, ' '));
    EXPECT_EQ(testing::screenRow(run.screen(), 24), std::string(ScreenWidth, ' '));
}

// ---- What is drawn ----------------------------------------------------------

std::string describe(const DrawCall& call) {
    const auto point = [](int16_t x, int16_t y) { return std::to_string(x) + "," + std::to_string(y); };
    const std::string colour = " c" + std::to_string(call.colour);
    switch (call.kind) {
        case DrawCall::Kind::Line:
            return "line " + point(call.x1, call.y1) + " " + point(call.x2, call.y2) + colour +
                   (call.thickness == graphics::NormalWidth ? "" : " w" + std::to_string(call.thickness)) +
                   (call.dashed ? " dashed" : "");
        case DrawCall::Kind::Disc:
            return "disc " + point(call.x1, call.y1) + " r" + point(call.x2, call.y2) + colour + "/" +
                   std::to_string(call.fillColour);
        case DrawCall::Kind::Text:
            return "text " + point(call.x1, call.y1) + " \"" + std::string(call.text.data(), call.textLength) + "\"" +
                   colour + (call.horizontal == graphics::Justify::Centre ? " h-centre" : " h-other") +
                   (call.vertical == graphics::Justify::Centre ? " v-centre" : " v-other");
        case DrawCall::Kind::LineLabel:
            return "label " + point(call.x1, call.y1) + " " + point(call.x2, call.y2) + " \"" +
                   std::string(call.text.data(), call.textLength) + "\"" + colour + "/" +
                   std::to_string(call.fillColour);
    }
    return "?";
}

std::vector<std::string> callsOf(const Drawing& picture) {
    std::vector<std::string> calls;
    for (uint16_t i = 0; i < picture.callCount; ++i) calls.push_back(describe(picture.calls[i]));
    return calls;
}

using Calls = std::vector<std::string>;

Calls concat(Calls first, const Calls& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// clang-format off
// The triangle's lines, each once from its lower vertex, in red.
const Calls TriangleLines = {
    "line 626,239 166,429 c4",
    "line 626,239 166,49 c4",
    "line 166,429 166,49 c4",
};

// Each vertex's white disc with its number in red over it.
const Calls TriangleDiscsAndNumbers = {
    "disc 626,239 r10,10 c15/15",
    "text 626,239 \"1\" c4 h-centre v-centre",
    "disc 166,429 r10,10 c15/15",
    "text 166,429 \"2\" c4 h-centre v-centre",
    "disc 166,49 r10,10 c15/15",
    "text 166,49 \"3\" c4 h-centre v-centre",
};
// clang-format on

TEST_F(DrawGraphTest, TheTriangleIsEachLineOnceThenEachDiscWithItsLabel) {
    keys.key(KeyEnter).key(KeyEnter);
    drawGraph(console, graphics, 3, bothWays(Triangle));
    EXPECT_EQ(callsOf(graphics.drawing()), concat(TriangleLines, TriangleDiscsAndNumbers));
    EXPECT_EQ(graphics.drawing().background, 3);
}

TEST_F(DrawGraphTest, EveryVertexGetsItsDiscAndNumberWithoutEdges) {
    keys.key(KeyEnter).key(KeyEnter);
    drawGraph(console, graphics, MaxVertices, NeighbourSets{});
    const Drawing& picture = graphics.drawing();
    ASSERT_EQ(picture.callCount, 2 * MaxVertices);
    std::vector<std::string> labels, numbers;
    for (uint16_t i = 1; i < picture.callCount; i += 2) {
        labels.emplace_back(picture.calls[i].text.data(), picture.calls[i].textLength);
    }
    for (uint16_t v = 1; v <= MaxVertices; ++v) numbers.push_back(std::to_string(v));
    EXPECT_EQ(labels, numbers);
}

// ---- The pixels -------------------------------------------------------------

struct Point {
    double x, y;
};

const std::vector<Point> TriangleCentres = {{626, 239}, {166, 429}, {166, 49}};

Point along(Point a, Point b, double t) { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; }

// Whether any pixel of the 3 x 3 block around the point has the colour: a
// line 1 pixel wide passes within half a pixel of its ideal course.
bool colourNear(const ModePixels& picture, Point p, uint8_t colour) {
    const auto cx = static_cast<int32_t>(std::lround(p.x));
    const auto cy = static_cast<int32_t>(std::lround(p.y));
    for (int32_t y = cy - 1; y <= cy + 1; ++y) {
        for (int32_t x = cx - 1; x <= cx + 1; ++x) {
            if (picture.pixel(x, y) == colour) return true;
        }
    }
    return false;
}

// For the points a quarter, half and three quarters along a-b, whether red
// lies next to each: "yyy" when the line a-b is drawn.
std::string redAlong(const ModePixels& picture, Point a, Point b) {
    std::string marks;
    for (const double t : {0.25, 0.5, 0.75}) marks += colourNear(picture, along(a, b, t), 4) ? 'y' : 'n';
    return marks;
}

double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

struct PictureTest : DrawGraphTest {
    const Drawing& draw(uint8_t n, const NeighbourSets& sets) {
        keys.key(KeyEnter).key(KeyEnter);
        drawGraph(console, graphics, n, sets);
        return graphics.drawing();
    }

    std::vector<uint8_t> pixelsOf(uint8_t n, const NeighbourSets& sets) { return ModePixels(draw(n, sets)).pixels; }
};

// "" when the pictures agree, else how many pixels differ and the first one.
std::string pixelDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    std::size_t count = 0, first = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) {
            ++count;
            first = i;
        }
    }
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % graphics::ModeWidth) +
           ", " + std::to_string(first / graphics::ModeWidth) + "): " + std::to_string(a[first]) + " against " +
           std::to_string(b[first]);
}

// The pixels that break the rules of a picture of discs at the centres and
// lines between them (at most a few, as "(x, y) is index"): white only on a
// disc, red only on a line or in a disc's label, index 0 elsewhere, and each
// disc white but for its label. Also counts the red pixels of each label.
std::vector<std::string> misplacedPixels(const ModePixels& picture, const std::vector<Point>& centres,
                                         const std::vector<std::pair<Point, Point>>& lines,
                                         std::vector<uint32_t>& labelRed) {
    constexpr double DiscRim = 10.5, DiscInside = 9, LabelReach = 5;  // a rim pixel may round either way
    std::vector<std::string> faults;
    labelRed.assign(centres.size(), 0);
    for (uint16_t y = 0; y < graphics::ModeHeight; ++y) {
        for (uint16_t x = 0; x < graphics::ModeWidth; ++x) {
            const Point p{double(x), double(y)};
            std::size_t vertex = 0;
            double toCentre = 1e9;
            for (std::size_t v = 0; v < centres.size(); ++v) {
                const double d = std::hypot(p.x - centres[v].x, p.y - centres[v].y);
                if (d < toCentre) {
                    toCentre = d;
                    vertex = v;
                }
            }
            const bool inLabel =
                std::abs(p.x - centres[vertex].x) <= LabelReach && std::abs(p.y - centres[vertex].y) <= LabelReach;
            const bool onLine = std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
                return distanceToSegment(p, line.first, line.second) <= 1;
            });
            const uint8_t index = picture.pixel(x, y);
            bool fits = (index == 15 && toCentre <= DiscRim) || (index == 4 && (inLabel || onLine)) ||
                        (index == 0 && toCentre > DiscInside);
            if (toCentre <= DiscInside && !inLabel && index != 15) fits = false;
            if (index == 4 && inLabel) ++labelRed[vertex];
            if (!fits && faults.size() < 5) {
                faults.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(index));
            }
        }
    }
    return faults;
}

TEST_F(PictureTest, TheTriangleIsRedLinesWhiteDiscsAndRedNumbersOnCyan) {
    const Drawing& drawing = draw(3, bothWays(Triangle));
    const ModePixels picture(drawing);
    const auto& c = TriangleCentres;
    EXPECT_EQ(drawing.background, 3);
    EXPECT_EQ(redAlong(picture, c[0], c[1]), "yyy") << "line 1-2";
    EXPECT_EQ(redAlong(picture, c[0], c[2]), "yyy") << "line 1-3";
    EXPECT_EQ(redAlong(picture, c[1], c[2]), "yyy") << "line 2-3";
    std::vector<uint32_t> labelRed;
    EXPECT_EQ(misplacedPixels(picture, c, {{c[0], c[1]}, {c[0], c[2]}, {c[1], c[2]}}, labelRed),
              std::vector<std::string>{});
    EXPECT_EQ(labelRed.size(), 3u);
    for (std::size_t v = 0; v < labelRed.size(); ++v) EXPECT_GT(labelRed[v], 0u) << "label of vertex " << v + 1;
}

TEST_F(PictureTest, TheTreeHasNoLineWhereItsDroppedEdgeWas) {
    const ModePixels picture(draw(3, bothWays(Path)));
    const auto& c = TriangleCentres;
    EXPECT_EQ(redAlong(picture, c[0], c[1]), "yyy") << "line 1-2";
    EXPECT_EQ(redAlong(picture, c[1], c[2]), "yyy") << "line 2-3";
    EXPECT_EQ(redAlong(picture, c[0], c[2]), "nnn") << "line 1-3";
    for (const double t : {0.25, 0.5, 0.75}) EXPECT_TRUE(colourNear(picture, along(c[0], c[2], t), 0));
}

TEST_F(PictureTest, OnlyMembersOneToNOfSetsOneToNAreDrawn) {
    NeighbourSets outside = bothWays(Triangle);
    for (const uint8_t v : {1, 2, 3}) {
        outside[v].add(0);
        outside[v].add(4);
        outside[v].add(63);
    }
    outside[4].add(1);
    outside[MaxVertices].add(2);
    NeighbourSets ownVertex = bothWays(Triangle);
    ownVertex[2].add(2);  // a line of length zero, under the disc
    struct Case {
        const char* name;
        NeighbourSets sets;
    };
    const std::vector<Case> cases = {
        {"each edge held once", setsOf(Triangle)},
        {"members 0 and above n, sets above n", outside},
        {"a set holding its own vertex", ownVertex},
    };
    const std::vector<uint8_t> reference = pixelsOf(3, bothWays(Triangle));
    for (const Case& c : cases) EXPECT_EQ(pixelDifference(pixelsOf(3, c.sets), reference), "") << c.name;
}

// ---- Teaching aids: weights and the tree over its graph ---------------------

using testing::graphWith;
using testing::Weighted;

const Weighted TracedWeights = {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}};

TEST(PairWeights, TheLightestTypedWeightOfEachPairEitherWayRound) {
    const Weighted typed = {{1, 2, 5}, {1, 3, 7}, {1, 2, 3}, {2, 4, 65535}, {1, 2, 9}, {3, 4, 0}};
    const Graph graph = graphWith(4, typed);
    struct Pair {
        uint8_t a, b;
        bool has;
        uint16_t weight;
    };
    const std::vector<Pair> expected = {
        {1, 2, true, 3},  {2, 1, true, 3},  {1, 3, true, 7},  {2, 4, true, 65535}, {4, 3, true, 0},
        {1, 4, false, 0}, {2, 2, false, 0}, {0, 1, false, 0}, {1, 61, false, 0},
    };
    for (const Pair& p : expected) {
        const std::optional<uint16_t> weight = graph.lightestWeight(p.a, p.b);
        EXPECT_EQ(weight.has_value(), p.has) << int(p.a) << "-" << int(p.b);
        EXPECT_EQ(weight.value_or(0), p.weight) << int(p.a) << "-" << int(p.b);
    }
}

// The tree's picture labels a tree edge with its pair's lightest weight: the
// weight the search took for it, whatever the order of duplicates typed.
TEST(PairWeights, TheSearchTakesEachTreePairAtItsLightestWeight) {
    std::mt19937 random(17);
    for (int round = 0; round < 300; ++round) {
        const auto n = static_cast<uint8_t>(std::uniform_int_distribution<int>(2, 8)(random));
        Weighted typed;
        for (int k = std::uniform_int_distribution<int>(1, 20)(random); k > 0; --k) {
            const auto a = static_cast<uint8_t>(std::uniform_int_distribution<int>(1, n - 1)(random));
            const auto b = static_cast<uint8_t>(std::uniform_int_distribution<int>(a + 1, n)(random));
            typed.emplace_back(a, b, static_cast<uint16_t>(std::uniform_int_distribution<int>(0, 6)(random)));
        }
        const Graph graph = graphWith(n, typed);
        PrimGrowth growth(graph);
        while (const std::optional<TreeEdge> edge = growth.next()) {
            ASSERT_EQ(edge->weight, graph.lightestWeight(edge->inTree, edge->joining))
                << "round " << round << ": {" << int(edge->inTree) << "," << int(edge->joining) << "}";
        }
    }
}

struct AidsTest : PictureTest {
    const Drawing& drawWith(uint8_t n, const NeighbourSets& sets, const TeachingAids& aids) {
        keys.key(KeyEnter).key(KeyEnter);
        drawGraph(console, graphics, n, sets, aids);
        return graphics.drawing();
    }
};

// The region of the picture as rows of hex digits, '.' for index 0.
std::string mapOf(const ModePixels& picture, int32_t left, int32_t top, int32_t width, int32_t height) {
    std::string rows;
    for (int32_t y = top; y < top + height; ++y) {
        for (int32_t x = left; x < left + width; ++x) {
            const uint8_t index = picture.pixel(x, y);
            rows += index == 0 ? '.' : "0123456789ABCDEF"[index & 0x0F];
        }
        rows += '\n';
    }
    return rows;
}

std::string colourAlong(const ModePixels& picture, Point a, Point b, uint8_t colour) {
    std::string marks;
    for (const double t : {0.25, 0.4, 0.75}) marks += colourNear(picture, along(a, b, t), colour) ? 'y' : 'n';
    return marks;
}

TEST_F(AidsTest, WithoutAidsThePictureIsAsAlways) {
    const Drawing& plain = draw(3, bothWays(Triangle));
    const std::vector<std::string> calls = callsOf(plain);
    const std::vector<uint8_t> pixels = ModePixels(plain).pixels;
    const Drawing& none = drawWith(3, bothWays(Triangle), {});
    EXPECT_EQ(callsOf(none), calls);
    EXPECT_EQ(pixelDifference(ModePixels(none).pixels, pixels), "");
}

TEST_F(AidsTest, WeightsGoOnTheirLinesAfterTheDiscsAndUnderTheNumbers) {
    const Graph weights = graphWith(3, TracedWeights);
    const Drawing& picture = drawWith(3, bothWays(Triangle), {.weights = &weights});
    // clang-format off
    const Calls expected = concat(TriangleLines, {
        "disc 626,239 r10,10 c15/15",
        "disc 166,429 r10,10 c15/15",
        "disc 166,49 r10,10 c15/15",
        "label 626,239 166,429 \"5\" c4/0",
        "label 626,239 166,49 \"7\" c4/0",
        "label 166,429 166,49 \"4\" c4/0",
        "text 626,239 \"1\" c4 h-centre v-centre",
        "text 166,429 \"2\" c4 h-centre v-centre",
        "text 166,49 \"3\" c4 h-centre v-centre",
    });
    // clang-format on
    EXPECT_EQ(callsOf(picture), expected);
    // Each at its line's middle, red on a box of the background that the line stops at.
    const ModePixels pixels(picture);
    EXPECT_EQ(mapOf(pixels, 388, 327, 16, 13), traced_labels::FiveOnLineOneTwo);
    EXPECT_EQ(mapOf(pixels, 158, 232, 16, 13), traced_labels::FourOnLineTwoThree);
    EXPECT_EQ(mapOf(pixels, 388, 137, 16, 13), traced_labels::SevenOnLineOneThree);
}

// The share of the pixels nearest the ideal line a-b that have the colour.
double shareAlong(const ModePixels& picture, Point a, Point b, uint8_t colour) {
    const auto line = idealLine(static_cast<int32_t>(a.x), static_cast<int32_t>(a.y), static_cast<int32_t>(b.x),
                                static_cast<int32_t>(b.y));
    const auto count = std::count_if(line.begin(), line.end(),
                                     [&](graphics::GridPoint p) { return picture.pixel(p.x, p.y) == colour; });
    return static_cast<double>(count) / static_cast<double>(line.size());
}

// The traced pass's tree over its graph: the edge {1,3} that the tree left
// out in dark grey (light grey was hard to see on cyan) and dashed, the
// tree's edges {1,2} and {2,3} in red over it and twice as wide, so that
// they differ by more than a hue.
TEST_F(AidsTest, OverlayDrawsTheLeftOutEdgesInGreyUnderTheTree) {
    const NeighbourSets graph = bothWays(Triangle);
    const Drawing& picture = drawWith(3, bothWays(Path), {.wholeGraph = &graph});
    // clang-format off
    const Calls expected = concat({
        "line 626,239 166,49 c8 dashed",
        "line 626,239 166,429 c4 w2",
        "line 166,429 166,49 c4 w2",
    }, TriangleDiscsAndNumbers);
    // clang-format on
    EXPECT_EQ(callsOf(picture), expected);
    const auto& c = TriangleCentres;
    const ModePixels pixels(picture);
    EXPECT_NEAR(shareAlong(pixels, c[0], c[2], DarkGrey), 0.5, 0.1) << "line 1-3, half of it dashes";
    EXPECT_EQ(colourAlong(pixels, c[0], c[2], 4), "nnn") << "line 1-3";
    EXPECT_EQ(colourAlong(pixels, c[0], c[1], 4), "yyy") << "line 1-2";
    EXPECT_EQ(colourAlong(pixels, c[1], c[2], 4), "yyy") << "line 2-3";
    EXPECT_EQ(colourAlong(pixels, c[0], c[1], DarkGrey), "nnn") << "line 1-2";

    // With weights too, each label in its line's colour, the tree's first,
    // so that the labels of the left-out edges take what room is left.
    const Graph weights = graphWith(3, TracedWeights);
    const std::vector<std::string> labels = {
        "label 626,239 166,429 \"5\" c4/0",
        "label 166,429 166,49 \"4\" c4/0",
        "label 626,239 166,49 \"7\" c8/0",
    };
    std::vector<std::string> drawn;
    for (const std::string& call : callsOf(drawWith(3, bothWays(Path), {.weights = &weights, .wholeGraph = &graph}))) {
        if (call.starts_with("label")) drawn.push_back(call);
    }
    EXPECT_EQ(drawn, labels);
}

// Every pair of vertices joined, with weights of one to five digits (or one
// digit). Each label's place is checked against all of its line's points:
// the one nearest the middle whose box covers no disc pixel, or none where
// there is none (only on the crowded rings, where a long number cannot fit
// between neighbours), and then the label is left out. On 24 vertices the
// line to a vertex's second neighbour passes over the first one, so those
// labels move.
TEST_F(AidsTest, ALabelNeverCoversADisc) {
    const struct {
        uint8_t n;
        uint32_t weightModulus;
    } graphs[] = {{3, 65536}, {12, 65536}, {24, 10}, {30, 65536}, {60, 65536}};
    for (const auto [n, modulus] : graphs) {
        ScriptedKeyboard script;
        RecordedDisplay shown;
        Console run(script);
        auto stage = std::make_unique<graphics::Graphics>(run, shown);
        NeighbourSets sets{};
        GraphBuilder weighted(n);
        for (uint8_t a = 1; a <= n; ++a) {
            for (uint8_t b = a + 1; b <= n; ++b) {
                sets[a].add(b);
                weighted.add({a, b, static_cast<uint16_t>((a * 7919u + b * 104729u) % (a % 5 == 0 ? 9 : modulus))});
            }
        }
        const Graph weights = weighted.build();
        script.key(KeyEnter).key(KeyEnter);
        drawGraph(run, *stage, n, sets, {.weights = &weights});
        const Drawing& picture = stage->drawing();
        ASSERT_FALSE(picture.callsOverflowed);

        std::vector<uint8_t> onDisc(graphics::ModeWidth * graphics::ModeHeight, 0);
        std::vector<graphics::DiscShape> discs;
        for (uint16_t i = 0; i < picture.callCount; ++i) {
            const DrawCall& call = picture.calls[i];
            if (call.kind != DrawCall::Kind::Disc) continue;
            discs.push_back({call.x1, call.y1, call.x2, call.y2});
            graphics::drawDisc({onDisc, graphics::ModeWidth, graphics::ModeHeight}, call.x1, call.y1, call.x2, call.y2,
                               1, 1);
        }
        const auto clear = [&](int32_t x, int32_t y, int32_t length) {
            // The text's 8 x 8 cells and a pixel round them.
            for (int32_t py = y - 5; py <= y + 4; ++py) {
                for (int32_t px = x - 4 * length - 1; px <= x + 4 * length; ++px) {
                    if (px < 0 || py < 0 || px >= graphics::ModeWidth || py >= graphics::ModeHeight) continue;
                    if (onDisc[static_cast<std::size_t>(py) * graphics::ModeWidth + px] != 0) return false;
                }
            }
            return true;
        };

        uint32_t labels = 0, crowded = 0, moved = 0;
        for (uint16_t i = 0; i < picture.callCount; ++i) {
            const DrawCall& call = picture.calls[i];
            if (call.kind != DrawCall::Kind::LineLabel) continue;
            ++labels;
            const Point middle{(call.x1 + call.x2) / 2.0, (call.y1 + call.y2) / 2.0};
            const std::vector<graphics::GridPoint> line = idealLine(call.x1, call.y1, call.x2, call.y2);
            std::vector<std::pair<double, graphics::GridPoint>> byDistance;
            for (const graphics::GridPoint p : line)
                byDistance.emplace_back(std::hypot(p.x - middle.x, p.y - middle.y), p);
            std::sort(byDistance.begin(), byDistance.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            std::optional<double> nearestClear;
            for (const auto& [d, p] : byDistance) {
                if (!clear(p.x, p.y, call.textLength)) continue;
                nearestClear = d;
                break;
            }
            const std::optional<graphics::GridPoint> placed =
                graphics::placeLineLabel(call.x1, call.y1, call.x2, call.y2, call.textLength, 1, {discs, {}});
            const std::string where = std::to_string(n) + " vertices, the label of " + describe(call);
            // The middle falls between two points on a line of an even count; one
            // step along the line and half a pixel across allow for it.
            const double step =
                std::hypot(call.x2 - call.x1, call.y2 - call.y1) / std::max<double>(line.size() - 1.0, 1.0);
            if (nearestClear) {
                ASSERT_TRUE(placed) << where;
                const graphics::GridPoint at = *placed;
                const double fromMiddle = std::hypot(at.x - middle.x, at.y - middle.y);
                if (fromMiddle > 1) ++moved;
                EXPECT_TRUE(clear(at.x, at.y, call.textLength)) << where;
                EXPECT_LE(fromMiddle, *nearestClear + step + 0.5) << where;
            } else {
                ++crowded;
                EXPECT_FALSE(placed) << where;
            }
        }
        EXPECT_EQ(labels, n * (n - 1u) / 2);
        if (n <= 24) {
            EXPECT_EQ(crowded, 0u) << int(n) << " vertices";
        }
        if (n == 24) {
            EXPECT_GT(moved, 0u) << "no label is moved";
        }
        if (n == 60) {
            EXPECT_GT(crowded, 0u) << "the crowded ring is not tried";
        }

        // Each disc shows only white and its number.
        const ModePixels pixels(picture);
        for (uint16_t y = 0; y < graphics::ModeHeight; ++y) {
            for (uint16_t x = 0; x < graphics::ModeWidth; ++x) {
                if (onDisc[static_cast<std::size_t>(y) * graphics::ModeWidth + x] == 0) continue;
                const uint8_t index = pixels.pixel(x, y);
                // A number's ink: 7 pixels either side for two digits, 4 above and 3 below.
                const bool inNumber = std::any_of(discs.begin(), discs.end(), [&](const graphics::DiscShape& d) {
                    return std::abs(x - d.cx) <= 7 && std::abs(y - d.cy) <= 4;
                });
                ASSERT_TRUE(index == 15 || (index == 4 && inNumber))
                    << int(n) << " vertices: (" << x << ", " << y << ") on a disc is " << int(index);
            }
        }
    }
}

// The picture with each line drawn from its other end too, as pictures were
// drawn before: the same pixels at every size a view draws, and the same
// symbols, from half the lines.
TEST_F(AidsTest, EachEdgeIsOneLineWithThePixelsOfBothEnds) {
    GraphBuilder weighted(MaxVertices);
    NeighbourSets complete{}, path{};
    for (uint8_t a = 1; a <= MaxVertices; ++a) {
        for (uint8_t b = a + 1; b <= MaxVertices; ++b) {
            complete[a].add(b);
            complete[b].add(a);
            weighted.add({a, b, static_cast<uint16_t>((a * 7 + b * 13) % 50 + 1)});
        }
        if (a < MaxVertices) {
            path[a].add(a + 1);
            path[a + 1].add(a);
        }
    }
    const Graph weights = weighted.build();
    const struct {
        const char* what;
        NeighbourSets sets;
        TeachingAids aids;
    } cases[] = {
        {"the complete graph with its weights", complete, {.weights = &weights}},
        {"a tree over its graph", path, {.wholeGraph = &complete}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawing& picture = drawWith(MaxVertices, c.sets, c.aids);
        std::set<std::pair<std::pair<int16_t, int16_t>, std::pair<int16_t, int16_t>>> pairs;
        auto bothEnds = std::make_unique<Drawing>(picture);
        bothEnds->callCount = 0;
        for (uint16_t i = 0; i < picture.callCount; ++i) {
            const DrawCall& call = picture.calls[i];
            bothEnds->calls[bothEnds->callCount++] = call;
            if (call.kind != DrawCall::Kind::Line) continue;
            const auto from = std::pair(call.x1, call.y1), to = std::pair(call.x2, call.y2);
            EXPECT_TRUE(pairs.insert(std::minmax(from, to)).second) << describe(call) << " again";
            DrawCall back = call;
            std::swap(back.x1, back.x2);
            std::swap(back.y1, back.y2);
            bothEnds->calls[bothEnds->callCount++] = back;
        }
        EXPECT_EQ(pairs.size(), MaxVertices * (MaxVertices - 1u) / 2);
        for (const auto& [width, height] : {std::pair<uint16_t, uint16_t>{640, 480}, {1256, 942}, {2048, 1536}}) {
            EXPECT_TRUE(images::replayedImage(picture, width, height).pixels ==
                        images::replayedImage(*bothEnds, width, height).pixels)
                << width << " x " << height;
        }
        EXPECT_TRUE(images::plotSymbols(picture, 157, 59, images::SymbolSet::Braille) ==
                    images::plotSymbols(*bothEnds, 157, 59, images::SymbolSet::Braille));
    }
}

}  // namespace
}  // namespace ostov
