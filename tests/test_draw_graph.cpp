#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/program_stop.h"
#include "graph/graph_store.h"
#include "graphics/graphics.h"
#include "graphics/picture.h"
#include "picture/draw_graph.h"
#include "picture/vertex_layout.h"
#include "support/recorded_display.h"
#include "support/screen_text.h"
#include "support/scripted_keyboard.h"

namespace ostov {
namespace {

using graphics::DrawCall;
using graphics::Picture;
using testing::RecordedDisplay;
using testing::ScriptedKeyboard;
using Call = RecordedDisplay::Call;
using Points = std::vector<std::pair<int16_t, int16_t>>;
using Edges = std::vector<std::pair<uint8_t, uint8_t>>;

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
        waits.push_back({showing, showing ? display_.lastPicture()->callCount : uint16_t{0}});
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
constexpr uint8_t Black = 0, LightGrey = 7, Brown = 6;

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
    EXPECT_FALSE(graphics.started());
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
        // At the second wait the picture is up with its 6 lines, 3 discs and 3 labels.
        EXPECT_EQ(waits.waits, (std::vector<KeyWaitProbe::Wait>{{false, 0}, {true, 12}})) << "key " << int(key);
        EXPECT_FALSE(runGraphics.started());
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
    EXPECT_EQ(attributeBackground(console.textAttribute()), Brown);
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
            return "line " + point(call.x1, call.y1) + " " + point(call.x2, call.y2) + colour;
        case DrawCall::Kind::Disc:
            return "disc " + point(call.x1, call.y1) + " r" + point(call.x2, call.y2) + colour + "/" +
                   std::to_string(call.fillColour);
        case DrawCall::Kind::Text:
            return "text " + point(call.x1, call.y1) + " \"" + std::string(call.text.data(), call.textLength) + "\"" +
                   colour + (call.horizontal == graphics::Justify::Centre ? " h-centre" : " h-other") +
                   (call.vertical == graphics::Justify::Centre ? " v-centre" : " v-other");
    }
    return "?";
}

std::vector<std::string> callsOf(const Picture& picture) {
    std::vector<std::string> calls;
    for (uint16_t i = 0; i < picture.callCount; ++i) calls.push_back(describe(picture.calls[i]));
    return calls;
}

TEST_F(DrawGraphTest, TheTriangleIsItsLinesFromBothEndsThenEachDiscWithItsLabel) {
    keys.key(KeyEnter).key(KeyEnter);
    drawGraph(console, graphics, 3, bothWays(Triangle));
    // clang-format off
    const std::vector<std::string> expected = {
        "line 626,239 166,429 c4",
        "line 626,239 166,49 c4",
        "line 166,429 626,239 c4",
        "line 166,429 166,49 c4",
        "line 166,49 626,239 c4",
        "line 166,49 166,429 c4",
        "disc 626,239 r10,10 c15/15",
        "text 626,239 \"1\" c4 h-centre v-centre",
        "disc 166,429 r10,10 c15/15",
        "text 166,429 \"2\" c4 h-centre v-centre",
        "disc 166,49 r10,10 c15/15",
        "text 166,49 \"3\" c4 h-centre v-centre",
    };
    // clang-format on
    EXPECT_EQ(callsOf(graphics.picture()), expected);
    EXPECT_EQ(graphics.picture().background, 3);
}

TEST_F(DrawGraphTest, EveryVertexGetsItsDiscAndNumberWithoutEdges) {
    keys.key(KeyEnter).key(KeyEnter);
    drawGraph(console, graphics, MaxVertices, NeighbourSets{});
    const Picture& picture = graphics.picture();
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

Point along(Point a, Point b, double t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// Whether any pixel of the 3 x 3 block around the point has the colour: a
// line 1 pixel wide passes within half a pixel of its ideal course.
bool colourNear(const Picture& picture, Point p, uint8_t colour) {
    const auto cx = static_cast<int32_t>(std::lround(p.x));
    const auto cy = static_cast<int32_t>(std::lround(p.y));
    for (int32_t y = cy - 1; y <= cy + 1; ++y) {
        for (int32_t x = cx - 1; x <= cx + 1; ++x) {
            if (picture.pixel(static_cast<uint16_t>(x), static_cast<uint16_t>(y)) == colour) return true;
        }
    }
    return false;
}

// For the points a quarter, half and three quarters along a-b, whether red
// lies next to each: "yyy" when the line a-b is drawn.
std::string redAlong(const Picture& picture, Point a, Point b) {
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
    const Picture& draw(uint8_t n, const NeighbourSets& sets) {
        keys.key(KeyEnter).key(KeyEnter);
        drawGraph(console, graphics, n, sets);
        return graphics.picture();
    }

    std::vector<uint8_t> pixelsOf(uint8_t n, const NeighbourSets& sets) {
        const Picture& picture = draw(n, sets);
        return {picture.pixels.begin(), picture.pixels.end()};
    }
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
std::vector<std::string> misplacedPixels(const Picture& picture, const std::vector<Point>& centres,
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
    const Picture& picture = draw(3, bothWays(Triangle));
    const auto& c = TriangleCentres;
    EXPECT_EQ(picture.background, 3);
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
    const Picture& picture = draw(3, bothWays(Path));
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

}  // namespace
}  // namespace ostov
