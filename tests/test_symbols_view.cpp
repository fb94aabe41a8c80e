#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "console/palette.h"
#include "console/utf8.h"
#include "images/symbols_render.h"
#include "images/symbols_view.h"

namespace ostov::images {

using ansi::ColourMode;
namespace {

using graphics::DrawCall;
using graphics::Drawing;
using graphics::Justify;

constexpr uint16_t Columns = 64;  // the picture's cells on an 80 x 25 terminal
constexpr uint16_t Rows = 24;
constexpr uint8_t Cyan = 3;
constexpr uint8_t Red = 4;
constexpr uint8_t White = 15;

struct Point {
    int16_t x;
    int16_t y;
};

struct Edge {
    uint8_t from;  // 1-based vertex numbers
    uint8_t to;
};

// A picture is too big for the stack.
std::unique_ptr<Drawing> emptyPicture(uint8_t background = Cyan) {
    auto picture = std::make_unique<Drawing>();
    picture->background = background;
    return picture;
}

void add(Drawing& picture, const DrawCall& call) { picture.calls[picture.callCount++] = call; }

void addLine(Drawing& picture, Point a, Point b, uint8_t colour = Red) {
    add(picture, {.kind = DrawCall::Kind::Line, .colour = colour, .x1 = a.x, .y1 = a.y, .x2 = b.x, .y2 = b.y});
}

void addDisc(Drawing& picture, Point centre, int16_t radius, uint8_t fill = White) {
    add(picture, {.kind = DrawCall::Kind::Disc,
                  .colour = fill,
                  .fillColour = fill,
                  .x1 = centre.x,
                  .y1 = centre.y,
                  .x2 = radius,
                  .y2 = radius});
}

void addLabel(Drawing& picture, Point point, std::string_view text, uint8_t colour = Red) {
    DrawCall call{.kind = DrawCall::Kind::Text, .colour = colour, .x1 = point.x, .y1 = point.y};
    call.horizontal = Justify::Centre;
    call.vertical = Justify::Centre;
    call.textLength = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), call.text.begin());
    add(picture, call);
}

// The graph as the program draws it: the edges, then each vertex's disc and number.
std::unique_ptr<Drawing> graphPicture(const std::vector<Point>& points, const std::vector<Edge>& edges) {
    auto picture = emptyPicture();
    for (const Edge e : edges) addLine(*picture, points[e.from - 1], points[e.to - 1]);
    for (size_t i = 0; i < points.size(); ++i) {
        addDisc(*picture, points[i], 10);
        addLabel(*picture, points[i], std::to_string(i + 1));
    }
    return picture;
}

void addLineLabel(Drawing& picture, Point a, Point b, std::string_view text, uint8_t colour = Red) {
    DrawCall call{.kind = DrawCall::Kind::LineLabel, .colour = colour, .x1 = a.x, .y1 = a.y, .x2 = b.x, .y2 = b.y};
    call.horizontal = Justify::Centre;
    call.vertical = Justify::Centre;
    call.textLength = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), call.text.begin());
    add(picture, call);
}

struct WeightedEdge {
    uint8_t from;
    uint8_t to;
    std::string weight;
};

// The graph as the program draws it with --weights: the edges, the discs,
// each edge's weight, then the vertices' numbers.
std::unique_ptr<Drawing> weightedPicture(const std::vector<Point>& points, const std::vector<WeightedEdge>& edges) {
    auto picture = emptyPicture();
    for (const WeightedEdge& e : edges) addLine(*picture, points[e.from - 1], points[e.to - 1]);
    for (const Point p : points) addDisc(*picture, p, 10);
    for (const WeightedEdge& e : edges) addLineLabel(*picture, points[e.from - 1], points[e.to - 1], e.weight);
    for (size_t i = 0; i < points.size(); ++i) addLabel(*picture, points[i], std::to_string(i + 1));
    return picture;
}

const std::vector<Point> TracedPoints = {{626, 239}, {166, 429}, {166, 49}};
const std::vector<WeightedEdge> TracedWeights = {{1, 2, "5"}, {1, 3, "7"}, {2, 3, "4"}};

// n vertices on the program's ring: 219 pixels high and 1.4 times as wide around (319, 239).
std::vector<Point> ringPoints(uint8_t n) {
    std::vector<Point> points;
    for (uint8_t i = 0; i < n; ++i) {
        const double theta = 2 * std::numbers::pi * i / n;
        points.push_back({static_cast<int16_t>(319 + std::lround(219 * std::cos(theta) * 1.4)),
                          static_cast<int16_t>(239 + std::lround(219 * std::sin(theta)))});
    }
    return points;
}

std::unique_ptr<Drawing> tracedTriangle() {
    return graphPicture({{626, 239}, {166, 429}, {166, 49}}, {{1, 2}, {1, 3}, {2, 3}});
}

// Vertices as the program lays them out on the 640 x 480 mode: a ring 219
// pixels high and 1.4 times as wide around (319, 239), every pair joined.
std::unique_ptr<Drawing> completeGraph(uint8_t n) {
    const std::vector<Point> points = ringPoints(n);
    std::vector<Edge> edges;
    for (uint8_t a = 1; a <= n; ++a) {
        for (uint8_t b = a + 1; b <= n; ++b) edges.push_back({a, b});
    }
    return graphPicture(points, edges);
}

using Cells = std::vector<SymbolCell>;

const SymbolCell& at(const Cells& cells, int32_t column, int32_t row) { return cells[row * Columns + column]; }

std::string utf8(char32_t ch) {
    char bytes[4];
    return std::string(bytes, putUtf8(ch, bytes));
}

// The rows as text, trailing blanks cut.
std::vector<std::string> textLines(const Cells& cells) {
    std::vector<std::string> lines;
    for (int32_t row = 0; row < Rows; ++row) {
        std::string line;
        for (int32_t column = 0; column < Columns; ++column) line += utf8(at(cells, column, row).glyph);
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

// One row as a hex digit per cell: the foreground ('f') or background ('b') colour.
std::string colourRow(const Cells& cells, int32_t row, char which) {
    static constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string line;
    for (int32_t column = 0; column < Columns; ++column) {
        const SymbolCell& cell = at(cells, column, row);
        line += Digits[which == 'f' ? cell.foreground : cell.background];
    }
    return line;
}

// A line of text with the glyph in one column put in place of what stood there.
std::string withGlyph(std::string_view line, int32_t column, char32_t glyph) {
    std::string out;
    for (int32_t c = 0; !line.empty(); ++c) {
        const std::string_view rest = line;
        takeUtf8(line);
        out += c == column ? utf8(glyph) : std::string(rest.substr(0, rest.size() - line.size()));
    }
    return out;
}

bool isDigit(char32_t glyph) { return glyph >= U'0' && glyph <= U'9'; }
bool isBraille(char32_t glyph) { return glyph >= symbol::BrailleBase && glyph <= symbol::BrailleBase + 0xFF; }
bool isBlock(char32_t glyph) {
    return glyph == symbol::UpperHalf || glyph == symbol::LowerHalf || glyph == symbol::FullBlock;
}

// Every maximal run of digits on the rows, sorted: what a reader takes for the numbers.
std::vector<std::string> numbersShown(const Cells& cells) {
    std::vector<std::string> numbers;
    for (int32_t row = 0; row < Rows; ++row) {
        std::string run;
        for (int32_t column = 0; column <= Columns; ++column) {
            const char32_t glyph = column < Columns ? at(cells, column, row).glyph : symbol::Blank;
            if (isDigit(glyph)) {
                run += static_cast<char>(glyph);
            } else if (!run.empty()) {
                numbers.push_back(run);
                run.clear();
            }
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

struct Subdivision {
    int32_t across;
    int32_t down;
};

Subdivision subdivisionOf(SymbolSet set) { return set == SymbolSet::Braille ? Subdivision{2, 4} : Subdivision{1, 2}; }

// Whether the line in `colour` shows at one dot (braille) or half cell
// (blocks); a cell that a disc or a label took hides the line, so it counts.
bool showsLine(const SymbolCell& cell, int32_t dx, int32_t dy, SymbolSet set, uint8_t colour) {
    if (isDigit(cell.glyph)) return true;
    if (set == SymbolSet::Braille) {
        if (isBlock(cell.glyph)) return true;
        if (!isBraille(cell.glyph) || cell.foreground != colour) return false;
        static constexpr uint8_t Bits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
        return ((cell.glyph - symbol::BrailleBase) & Bits[dx][dy]) != 0;
    }
    if (!isBlock(cell.glyph)) return false;
    if (cell.foreground != colour) return true;  // a disc
    return cell.glyph == symbol::FullBlock || (cell.glyph == symbol::UpperHalf) == (dy == 0);
}

// Whether the line from a to b shows as one 8-connected path of dots (or
// half cells) from its first end's to its other end's, never straying more
// than a cell from the ideal line.
testing::AssertionResult continuous(const Cells& cells, Point a, Point b, SymbolSet set, uint8_t colour = Red) {
    const Subdivision sub = subdivisionOf(set);
    const int32_t width = Columns * sub.across;
    const int32_t height = Rows * sub.down;
    // In cells, from the pixels' centres.
    const double ax = (a.x + 0.5) * Columns / 640, ay = (a.y + 0.5) * Rows / 480;
    const double bx = (b.x + 0.5) * Columns / 640, by = (b.y + 0.5) * Rows / 480;
    const auto nearLine = [&](int32_t x, int32_t y) {
        const double px = (x + 0.5) / sub.across, py = (y + 0.5) / sub.down;
        const double lx = bx - ax, ly = by - ay;
        const double length2 = lx * lx + ly * ly;
        const double t = length2 == 0 ? 0 : std::clamp(((px - ax) * lx + (py - ay) * ly) / length2, 0.0, 1.0);
        return std::hypot(px - (ax + t * lx), py - (ay + t * ly)) <= 1.0;
    };
    const auto shows = [&](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < width && y < height && nearLine(x, y) &&
               showsLine(at(cells, x / sub.across, y / sub.down), x % sub.across, y % sub.down, set, colour);
    };
    const int32_t startX = static_cast<int32_t>(ax * sub.across), startY = static_cast<int32_t>(ay * sub.down);
    const int32_t endX = static_cast<int32_t>(bx * sub.across), endY = static_cast<int32_t>(by * sub.down);
    if (!shows(startX, startY) || !shows(endX, endY)) {
        return testing::AssertionFailure()
               << "an end of (" << a.x << ", " << a.y << ") - (" << b.x << ", " << b.y << ") does not show";
    }
    std::vector<bool> seen(width * height, false);
    std::queue<std::pair<int32_t, int32_t>> queue;
    queue.push({startX, startY});
    seen[startY * width + startX] = true;
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop();
        if (x == endX && y == endY) return testing::AssertionSuccess();
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                if (!shows(x + dx, y + dy) || seen[(y + dy) * width + x + dx]) continue;
                seen[(y + dy) * width + x + dx] = true;
                queue.push({x + dx, y + dy});
            }
        }
    }
    return testing::AssertionFailure() << "a gap between (" << a.x << ", " << a.y << ") and (" << b.x << ", " << b.y
                                       << ")";
}

// The colours of a row, as a hex digit per cell.
struct ColourRows {
    int32_t row;
    std::string foreground;
    std::string background;
};

void expectColours(const Cells& cells, const std::vector<ColourRows>& expected) {
    for (const ColourRows& r : expected) {
        EXPECT_EQ(colourRow(cells, r.row, 'f'), r.foreground) << "row " << r.row;
        EXPECT_EQ(colourRow(cells, r.row, 'b'), r.background) << "row " << r.row;
    }
}

// The traced triangle in braille: vertex 3 top left, 1 on the right, 2 bottom left.
const std::vector<std::string> TracedTriangleBraille = {
    "",
    "",
    "                3█⢄⣀",
    "                ⢸   ⠉⠒⠤⢄⡀",
    "                ⢸       ⠈⠉⠒⠤⣀⡀",
    "                ⢸            ⠈⠑⠒⠤⣀⡀",
    "                ⢸                 ⠈⠑⠢⠤⣀",
    "                ⢸                      ⠉⠑⠢⠤⣀",
    "                ⢸                           ⠉⠒⠢⢄⣀",
    "                ⢸                                ⠉⠒⠤⢄⡀",
    "                ⢸                                    ⠈⠉⠒⠤⢄⡀",
    "                ⢸                                         ⠈⠑⠒⠤1▄",
    "                ⢸                                        ⢀⡠⠔⠒⠉▀▀",
    "                ⢸                                   ⢀⡠⠤⠒⠉⠁",
    "                ⢸                              ⢀⣀⠤⠒⠉⠁",
    "                ⢸                          ⣀⠤⠒⠊⠁",
    "                ⢸                     ⣀⠤⠔⠊⠉",
    "                ⢸                ⣀⡠⠔⠊⠉",
    "                ⢸           ⣀⡠⠔⠒⠉",
    "                ⢸      ⢀⡠⠤⠒⠉",
    "                ⢸ ⢀⣀⠤⠒⠉⠁",
    "                2█⠁",
    "",
    "",
};

TEST(SymbolsView, TracedTriangleInBraille) {
    const Cells cells = plotSymbols(*tracedTriangle(), Columns, Rows, SymbolSet::Braille);
    EXPECT_EQ(textLines(cells), TracedTriangleBraille);
    // Blanks carry the background as their unseen foreground.
    expectColours(cells, {
                             {2, "33333333333333334F4433333333333333333333333333333333333333333333",
                              "3333333333333333F33333333333333333333333333333333333333333333333"},
                             {11, "333333333333333343333333333333333333333333333333333333333344444F",
                              "33333333333333333333333333333333333333333333333333333333333333F3"},
                             {12, "33333333333333334333333333333333333333333333333333333333344444FF",
                              "3333333333333333333333333333333333333333333333333333333333333333"},
                         });
}

TEST(SymbolsView, TracedTriangleInBlocks) {
    const Cells cells = plotSymbols(*tracedTriangle(), Columns, Rows, SymbolSet::Blocks);
    const std::vector<std::string> expected = {
        "",
        "",
        "                3█▄▄",
        "                █   ▀▀▀▄▄",
        "                █        ▀▀▄▄▄",
        "                █             ▀▀▄▄▄",
        "                █                  ▀▀▄▄",
        "                █                      ▀▀▀▄▄",
        "                █                           ▀▀▀▄▄",
        "                █                                ▀▀▀▄▄",
        "                █                                     ▀▀▄▄▄",
        "                █                                          ▀▀▄1▄",
        "                █                                       ▄▄▄▀▀ ▀▀",
        "                █                                   ▄▄▀▀",
        "                █                              ▄▄▀▀▀",
        "                █                         ▄▄▀▀▀",
        "                █                    ▄▄▀▀▀",
        "                █               ▄▄▄▀▀",
        "                █          ▄▄▄▀▀",
        "                █      ▄▄▀▀",
        "                █ ▄▄▀▀▀",
        "                2█",
        "",
        "",
    };
    EXPECT_EQ(textLines(cells), expected);
    expectColours(cells, {
                             {21, "33333333333333334F3333333333333333333333333333333333333333333333",
                              "3333333333333333F33333333333333333333333333333333333333333333333"},
                         });
}

// The weights as digits in the red of their lines on the background, each
// at its line's middle: 1-2 and 1-3 in the long lines' middle columns, 2-3
// halfway down the upright line. Every other cell is as without them.
TEST(SymbolsView, TracedTriangleWithWeightsInBraille) {
    const Cells cells = plotSymbols(*weightedPicture(TracedPoints, TracedWeights), Columns, Rows, SymbolSet::Braille);
    const std::vector<std::tuple<int32_t, int32_t, char32_t>> weights = {{39, 16, U'5'}, {39, 7, U'7'}, {16, 11, U'4'}};
    std::vector<std::string> expected = TracedTriangleBraille;
    for (const auto& [column, row, digit] : weights) expected[row] = withGlyph(expected[row], column, digit);
    EXPECT_EQ(textLines(cells), expected);
    for (const auto& [column, row, digit] : weights) {
        EXPECT_EQ(at(cells, column, row), (SymbolCell{digit, Red, Cyan})) << column << ", " << row;
    }
}

class SymbolsViewSets : public ::testing::TestWithParam<SymbolSet> {};

// The vertices' numbers are their real digits, red on white, over the
// disc; the discs' other cells are blocks over the lines; every other cell
// has the picture's background.
TEST_P(SymbolsViewSets, LabelOverDiscOverLine) {
    const Cells cells = plotSymbols(*tracedTriangle(), Columns, Rows, GetParam());
    struct Vertex {
        int32_t column;
        int32_t row;
        char32_t digit;
    };
    for (const Vertex v : {Vertex{62, 11, U'1'}, Vertex{16, 21, U'2'}, Vertex{16, 2, U'3'}}) {
        EXPECT_EQ(at(cells, v.column, v.row), (SymbolCell{v.digit, Red, White}));
        // The line from the centre leaves under the disc's other half.
        const SymbolCell& disc = at(cells, v.column + 1, v.row);
        EXPECT_TRUE(isBlock(disc.glyph));
        EXPECT_EQ(disc.foreground, White);
    }
    for (const SymbolCell& cell : cells) {
        if (isDigit(cell.glyph)) continue;
        EXPECT_EQ(cell.background, Cyan);
        EXPECT_TRUE(cell.glyph == symbol::Blank || cell.foreground == Red || cell.foreground == White);
    }
}

TEST_P(SymbolsViewSets, LinesAreContinuous) {
    const SymbolSet set = GetParam();
    const std::vector<std::pair<Point, Point>> lines = {
        {{10, 240}, {630, 240}},     // across
        {{320, 5}, {320, 475}},      // down
        {{0, 0}, {639, 479}},        // corner to corner
        {{639, 0}, {0, 479}},        // the other way
        {{100, 400}, {600, 350}},    // shallow
        {{300, 20}, {340, 460}},     // steep
        {{-320, -240}, {960, 720}},  // through the corners from beyond them, clipped
        {{200, 200}, {203, 201}},    // within one cell
    };
    for (const auto& [a, b] : lines) {
        auto picture = emptyPicture();
        addLine(*picture, a, b);
        const Cells cells = plotSymbols(*picture, Columns, Rows, set);
        const Point from{std::clamp<int16_t>(a.x, 0, 639), std::clamp<int16_t>(a.y, 0, 479)};
        const Point to{std::clamp<int16_t>(b.x, 0, 639), std::clamp<int16_t>(b.y, 0, 479)};
        EXPECT_TRUE(continuous(cells, from, to, set));
    }
    // Every edge of the graphs, through the discs and numbers on the way.
    for (uint8_t n : {3, 60}) {
        const auto picture = n == 3 ? tracedTriangle() : completeGraph(n);
        const Cells cells = plotSymbols(*picture, Columns, Rows, set);
        for (uint16_t i = 0; i < picture->callCount; ++i) {
            const DrawCall& call = picture->calls[i];
            if (call.kind != DrawCall::Kind::Line) continue;
            EXPECT_TRUE(continuous(cells, {call.x1, call.y1}, {call.x2, call.y2}, set)) << n << " vertices";
        }
    }
}

// Sixty numbers on a ring of 64 x 24 cells crowd where the ring runs
// nearly upright; each must still read on its own, red on white.
TEST_P(SymbolsViewSets, EveryNumberOfTheLargestGraphReads) {
    const Cells cells = plotSymbols(*completeGraph(60), Columns, Rows, GetParam());
    std::vector<std::string> expected;
    for (int32_t i = 1; i <= 60; ++i) expected.push_back(std::to_string(i));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(numbersShown(cells), expected) << ::testing::PrintToString(textLines(cells));
    for (const SymbolCell& cell : cells) {
        if (isDigit(cell.glyph)) {
            EXPECT_EQ(cell, (SymbolCell{cell.glyph, Red, White}));
        }
    }
}

TEST_P(SymbolsViewSets, ADiscSmallerThanACellStillTakesOne) {
    auto picture = emptyPicture();
    addDisc(*picture, {325, 250}, 0, 14);
    addDisc(*picture, {-5, 250}, 0, 14);  // off the picture: nothing
    const Cells cells = plotSymbols(*picture, Columns, Rows, GetParam());
    for (int32_t row = 0; row < Rows; ++row) {
        for (int32_t column = 0; column < Columns; ++column) {
            const SymbolCell expected = column == 32 && row == 12 ? SymbolCell{symbol::FullBlock, 14, Cyan}
                                                                  : SymbolCell{symbol::Blank, Cyan, Cyan};
            EXPECT_EQ(at(cells, column, row), expected) << column << ", " << row;
        }
    }
}

// The digits shown on one background, as numbers, sorted.
std::vector<std::string> numbersOn(const Cells& cells, uint8_t background) {
    Cells only = cells;
    for (SymbolCell& cell : only) {
        if (cell.background != background) cell.glyph = symbol::Blank;
    }
    return numbersShown(only);
}

// A ring of 12 with each vertex joined to its two nearest neighbours on
// either side: the line to the second one runs over the first one's disc,
// so its label has to move along it. Every weight reads on the background,
// and the discs and numbers are as they are without the weights.
TEST_P(SymbolsViewSets, WeightsKeepOffTheDiscsAndNumbers) {
    const std::vector<Point> points = ringPoints(12);
    std::vector<WeightedEdge> edges;
    std::vector<std::string> weights;
    for (uint8_t v = 1; v <= 12; ++v) {
        for (const uint8_t step : {1, 2}) {
            edges.push_back({v, static_cast<uint8_t>((v + step - 1) % 12 + 1), std::to_string(10 * v + step)});
            weights.push_back(edges.back().weight);
        }
    }
    std::sort(weights.begin(), weights.end());
    const auto weighted = weightedPicture(points, edges);
    auto plain = emptyPicture();
    for (uint16_t i = 0; i < weighted->callCount; ++i) {
        if (weighted->calls[i].kind != DrawCall::Kind::LineLabel) add(*plain, weighted->calls[i]);
    }
    const Cells with = plotSymbols(*weighted, Columns, Rows, GetParam());
    const Cells without = plotSymbols(*plain, Columns, Rows, GetParam());
    EXPECT_EQ(numbersOn(with, Cyan), weights) << ::testing::PrintToString(textLines(with));
    for (size_t i = 0; i < with.size(); ++i) {
        if (without[i].foreground == White || without[i].background == White) {
            EXPECT_EQ(with[i], without[i]) << "cell " << i % Columns << ", " << i / Columns;
        }
    }
}

// A line across row 12 with discs on it, whose cells are 31 and 32 (and 29,
// 30, 33 and 34 for the pair): the weight moves along its line to the
// nearest cells clear of them, or, between two discs that leave no room,
// stays at the middle over them.
TEST_P(SymbolsViewSets, AWeightMovesAlongItsLineOffTheDiscs) {
    const struct {
        const char* name;
        std::vector<Point> discs;
        Point a, b;
        int32_t column;  // of the first digit
    } cases[] = {
        {"a disc on the middle", {{320, 240}}, {100, 240}, {540, 240}, 33},
        {"no room between two discs", {{300, 240}, {340, 240}}, {300, 240}, {340, 240}, 31},
    };
    for (const auto& c : cases) {
        auto picture = emptyPicture();
        addLine(*picture, c.a, c.b);
        for (const Point p : c.discs) addDisc(*picture, p, 10);
        addLineLabel(*picture, c.a, c.b, "42");
        const Cells cells = plotSymbols(*picture, Columns, Rows, GetParam());
        EXPECT_EQ(numbersShown(cells), std::vector<std::string>{"42"}) << c.name;
        EXPECT_EQ(at(cells, c.column, 12), (SymbolCell{U'4', Red, Cyan})) << c.name << "\n" << textLines(cells)[12];
        EXPECT_EQ(at(cells, c.column + 1, 12), (SymbolCell{U'2', Red, Cyan})) << c.name;
        EXPECT_TRUE(isBlock(at(cells, c.column - 1, 12).glyph)) << c.name << ": the disc beside it";
    }
}

// Where the ring is too crowded for the weights, they cover discs, never a vertex's number.
TEST_P(SymbolsViewSets, EveryNumberOfTheLargestGraphReadsUnderItsWeights) {
    const std::vector<Point> points = ringPoints(60);
    std::vector<WeightedEdge> edges;
    for (uint8_t a = 1; a <= 60; ++a) {
        for (uint8_t b = a + 1; b <= 60; ++b) edges.push_back({a, b, std::to_string(a * b)});
    }
    const Cells cells = plotSymbols(*weightedPicture(points, edges), Columns, Rows, GetParam());
    std::vector<std::string> expected;
    for (int32_t i = 1; i <= 60; ++i) expected.push_back(std::to_string(i));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(numbersOn(cells, White), expected) << ::testing::PrintToString(textLines(cells));
}

INSTANTIATE_TEST_SUITE_P(Sets, SymbolsViewSets, ::testing::Values(SymbolSet::Braille, SymbolSet::Blocks),
                         [](const auto& info) { return info.param == SymbolSet::Braille ? "Braille" : "Blocks"; });

// The console font has no braille: half blocks, blanks and digits only.
TEST(SymbolsView, BlocksUseNoBraille) {
    for (uint8_t n : {3, 60}) {
        const auto picture = n == 3 ? tracedTriangle() : completeGraph(n);
        for (const SymbolCell& cell : plotSymbols(*picture, Columns, Rows, SymbolSet::Blocks)) {
            EXPECT_TRUE(cell.glyph == symbol::Blank || isBlock(cell.glyph) || isDigit(cell.glyph))
                << std::hex << static_cast<uint32_t>(cell.glyph);
        }
    }
}

// A dashed line (an edge left out) is dotted: of the cells its solid line
// takes, in their order along it, every other one is left blank and the
// rest are as solid; the same drawn either way.
TEST(SymbolsView, ADashedLineShowsInEveryOtherCellOfItsSolidLine) {
    constexpr uint8_t DarkGrey = 8;
    for (const SymbolSet set : {SymbolSet::Braille, SymbolSet::Blocks}) {
        for (const auto& [a, b] :
             {std::pair{Point{166, 49}, Point{626, 239}}, std::pair{Point{100, 400}, Point{180, 30}},
              std::pair{Point{30, 240}, Point{610, 240}}}) {
            const std::string where = std::string(set == SymbolSet::Braille ? "braille" : "blocks") + ", (" +
                                      std::to_string(a.x) + "," + std::to_string(a.y) + ")";
            auto solid = emptyPicture();
            addLine(*solid, a, b, DarkGrey);
            const Cells plain = plotSymbols(*solid, Columns, Rows, set);
            std::vector<Cells> dashed;
            for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
                auto picture = emptyPicture();
                add(*picture, {.kind = DrawCall::Kind::Line,
                               .colour = DarkGrey,
                               .x1 = from.x,
                               .y1 = from.y,
                               .x2 = to.x,
                               .y2 = to.y,
                               .dashed = true});
                dashed.push_back(plotSymbols(*picture, Columns, Rows, set));
            }
            EXPECT_EQ(dashed[0], dashed[1]) << where << ": not the same both ways";
            // The solid line's cells in the order of the walk: by column, then by row in its direction.
            std::vector<std::size_t> taken;
            for (uint16_t column = 0; column < Columns; ++column) {
                std::vector<std::size_t> inColumn;
                for (uint16_t row = 0; row < Rows; ++row) {
                    const std::size_t i = std::size_t{row} * Columns + column;
                    if (plain[i].glyph != symbol::Blank) inColumn.push_back(i);
                }
                if (a.x < b.x ? a.y > b.y : a.y < b.y) std::reverse(inColumn.begin(), inColumn.end());
                taken.insert(taken.end(), inColumn.begin(), inColumn.end());
            }
            ASSERT_GT(taken.size(), 10u) << where;
            const std::size_t shown = dashed[0][taken[0]].glyph == symbol::Blank ? 1 : 0;
            for (std::size_t k = 0; k < taken.size(); ++k) {
                const SymbolCell& cell = dashed[0][taken[k]];
                if (k % 2 == shown) {
                    EXPECT_EQ(cell, plain[taken[k]]) << where << ": cell " << k << " of the line";
                } else {
                    EXPECT_EQ(cell.glyph, symbol::Blank) << where << ": cell " << k << " of the line";
                }
            }
            for (std::size_t i = 0; i < plain.size(); ++i) {
                if (plain[i].glyph != symbol::Blank) continue;
                EXPECT_EQ(dashed[0][i], plain[i]) << where << ": off the line";
            }
        }
    }
}

// A ring round a disc is too thin for the cells: its disc's number stands in
// the disc's colour on the ring's, where a disc without one has it in its own
// colour on the disc's.
TEST(SymbolsView, ARingedDiscsNumberStandsOnTheRingsColour) {
    auto picture = emptyPicture();
    addDisc(*picture, {160, 240}, 13, Red);
    addDisc(*picture, {160, 240}, 10);
    addLabel(*picture, {160, 240}, "7");
    addDisc(*picture, {480, 240}, 10);
    addLabel(*picture, {480, 240}, "8");
    const Cells cells = plotSymbols(*picture, Columns, Rows, SymbolSet::Braille);
    EXPECT_EQ(at(cells, 16, 12), (SymbolCell{U'7', White, Red}));
    EXPECT_EQ(at(cells, 48, 12), (SymbolCell{U'8', Red, White}));
}

// Two lines of different colours in one cell of blocks both show.
TEST(SymbolsView, BlocksShowTwoColoursInACell) {
    auto picture = emptyPicture();
    addLine(*picture, {0, 0}, {639, 0}, 2);    // the top half of row 0
    addLine(*picture, {0, 15}, {639, 15}, 5);  // its bottom half
    const Cells cells = plotSymbols(*picture, Columns, Rows, SymbolSet::Blocks);
    EXPECT_EQ(at(cells, 10, 0), (SymbolCell{symbol::UpperHalf, 2, 5}));
}

// What a terminal ends up showing, read back from bytes in direct colour:
// each cell's character and the palette colours it was written in.
struct ShownCell {
    std::string text;
    std::optional<uint8_t> foreground;
    std::optional<uint8_t> background;
};

std::vector<ShownCell> readBack(std::string_view bytes, uint16_t columns, uint16_t rows) {
    std::vector<ShownCell> shown(static_cast<size_t>(columns) * rows);
    int32_t column = 0, row = 0;
    std::optional<uint8_t> foreground, background;
    while (!bytes.empty()) {
        if (bytes.starts_with("\x1b[")) {
            const size_t end = bytes.find_first_of("Hm");
            std::vector<int32_t> numbers{0};
            for (char c : bytes.substr(2, end - 2)) {
                if (c == ';') {
                    numbers.push_back(0);
                } else {
                    numbers.back() = numbers.back() * 10 + (c - '0');
                }
            }
            if (bytes[end] == 'H') {
                row = std::max(numbers[0], 1) - 1;
                column = (numbers.size() > 1 ? numbers[1] : 1) - 1;
            }
            for (size_t i = 0; bytes[end] == 'm' && i < numbers.size(); ++i) {
                const int32_t n = numbers[i];
                if (n == 0) foreground = background = std::nullopt;
                if (n == 38 || n == 48) {
                    const Rgb rgb{static_cast<uint8_t>(numbers[i + 2]), static_cast<uint8_t>(numbers[i + 3]),
                                  static_cast<uint8_t>(numbers[i + 4])};
                    const auto index =
                        static_cast<uint8_t>(std::find(VgaPalette.begin(), VgaPalette.end(), rgb) - VgaPalette.begin());
                    (n == 38 ? foreground : background) = index;
                    i += 4;
                }
            }
            bytes.remove_prefix(end + 1);
            continue;
        }
        std::string_view rest = bytes;
        takeUtf8(rest);
        ShownCell& cell = shown[static_cast<size_t>(row) * columns + column++];
        cell.text = bytes.substr(0, bytes.size() - rest.size());
        cell.foreground = foreground;
        cell.background = background;
        bytes = rest;
    }
    EXPECT_EQ(foreground, std::nullopt) << "the attributes are reset at the end";
    return shown;
}

TEST(SymbolsView, RenderSendsRowsAndOnlyTheColourChanges) {
    const Cells cells = {
        {U'1', Red, White},
        {U'2', Red, White},
        {symbol::Blank, Cyan, Cyan},
        {symbol::FullBlock, White, Cyan},
        {0x28FF, Red, Cyan},
        {symbol::Blank, Cyan, Cyan},
        {symbol::FullBlock, White, Cyan},
        {symbol::LowerHalf, White, Cyan},
    };
    struct Case {
        ColourMode mode;
        ansi::TextColours colours;
        std::string_view bytes;
    };
    const Case cases[] = {
        {ColourMode::Ansi16, ansi::TextColours::Palette,
         "\x1b[H\x1b[0;31;107m12\x1b[46m \x1b[97m█\x1b[2H\x1b[31m⣿ \x1b[97m█▄\x1b[0m"},
        {ColourMode::TrueColour, ansi::TextColours::Palette,
         "\x1b[H\x1b[0;38;2;170;0;0;48;2;255;255;255m12\x1b[48;2;0;170;170m \x1b[38;2;255;255;255m█\x1b[2H"
         "\x1b[38;2;170;0;0m⣿ \x1b[38;2;255;255;255m█▄\x1b[0m"},
        // Without colours (NO_COLOR): the characters alone, in the terminal's own colours.
        {ColourMode::TrueColour, ansi::TextColours::None, "\x1b[H\x1b[0m12 █\x1b[2H⣿ █▄\x1b[0m"},
    };
    for (const Case& c : cases) EXPECT_EQ(renderSymbols(cells, 4, 2, c.mode, c.colours), c.bytes);
}

// The whole largest graph, read back as a terminal would show it.
TEST(SymbolsView, RenderedGraphReadsBackAsItsCells) {
    const Cells cells = plotSymbols(*completeGraph(60), Columns, Rows, SymbolSet::Braille);
    const std::vector<ShownCell> shown = readBack(
        renderSymbols(cells, Columns, Rows, ColourMode::TrueColour, ansi::TextColours::Palette), Columns, Rows);
    for (size_t i = 0; i < cells.size(); ++i) {
        const SymbolCell& cell = cells[i];
        EXPECT_EQ(shown[i].text, utf8(cell.glyph)) << i;
        if (cell.glyph != symbol::Blank) {
            EXPECT_EQ(shown[i].foreground, cell.foreground) << i;
        }
        if (cell.glyph != symbol::FullBlock) {
            EXPECT_EQ(shown[i].background, cell.background) << i;
        }
    }
}

}  // namespace
}  // namespace ostov::images
