#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "graph/graph.h"
#include "graphics/canvas.h"
#include "graphics/graphics.h"
#include "graphics/line_label.h"
#include "graphics/replay.h"
#include "images/picture_area.h"
#include "images/symbols_view.h"
#include "picture/draw_graph.h"
#include "support/recorded_display.h"
#include "support/scripted_keyboard.h"

namespace ostov {
namespace {

using graphics::DiscShape;
using graphics::Drawing;
using graphics::LabelBox;

// A picture of the complete graph on n vertices, with its weights or not,
// and for --overlay its tree (the path 1-2-...-n) over it.
struct Drawn {
    // Members are initialised in the order of declaration, and later ones take earlier ones:
    // console needs keys, graphics needs console and display. Reordering them would hand over
    // objects that are not yet constructed.
    testing::ScriptedKeyboard keys;
    Console console{keys};
    testing::RecordedDisplay display;
    graphics::Graphics graphics{console, display};
};

std::unique_ptr<Drawn> draw(uint8_t n, bool labelled, bool overlay) {
    auto drawn = std::make_unique<Drawn>();
    NeighbourSets whole{}, path{};
    GraphBuilder weighted(n);
    for (uint8_t a = 1; a <= n; ++a) {
        for (uint8_t b = 1; b <= n; ++b) {
            if (a == b) continue;
            whole[a].add(b);
            if (b == a + 1 || a == b + 1) path[a].add(b);
            // Weights of one to three digits, so that labels differ in width.
            if (a < b) weighted.add({a, b, static_cast<uint16_t>((a * 37 + b * 101) % (a % 3 == 0 ? 9 : 997))});
        }
    }
    const Graph weights = weighted.build();
    drawn->keys.key(13).key(13);
    drawGraph(drawn->console, drawn->graphics, n, overlay ? path : whole,
              {.weights = labelled ? &weights : nullptr, .wholeGraph = overlay ? &whole : nullptr});
    return drawn;
}

// Where the replay put the discs, the texts and the labels at its size.
class Layout final : public graphics::ReplayTarget {
public:
    void line(int32_t, int32_t, int32_t, int32_t, uint8_t, uint16_t, uint16_t) override {}
    void disc(const DiscShape& disc, uint8_t, uint8_t) override { discs.push_back(disc); }
    void text(int32_t x, int32_t y, std::string_view text, graphics::Justify, graphics::Justify, uint8_t,
              uint8_t m) override {
        numbers.push_back({x, y, std::string(text), m});
    }
    void label(int32_t x, int32_t y, std::string_view text, uint8_t, uint8_t, uint8_t m) override {
        labels.push_back(graphics::labelBox(x, y, text.size(), m));
    }
    struct Number {
        int32_t x, y;
        std::string text;
        uint8_t m;
    };
    std::vector<DiscShape> discs;
    std::vector<Number> numbers;
    std::vector<LabelBox> labels;
};

struct Size {
    const char* name;
    ansi::TerminalSize window;
};
// The first window gives no pixel size. In the second the pixels do not divide evenly into cells:
// 1204 = 80 * 15 + 4 and 754 = 25 * 30 + 4. In the third they do: 1600 / 200 = 8 and 960 / 60 =
// 16.
const Size Sizes[] = {
    {"80 x 25", {80, 25}}, {"80 x 25 of 15 x 30 pixels", {80, 25, 1204, 754}}, {"200 x 60", {200, 60, 1600, 960}}};

// One picture at one size: a case of its own, so that ctest runs them side by side.
struct PictureCase {
    uint8_t n;
    bool overlay;
    images::PictureMode mode;
    const Size* size;
};

std::string caseName(const PictureCase& c) {
    std::string name = std::to_string(c.n) + "Vertices" + (c.overlay ? "Overlay" : "") +
                       (c.mode == images::PictureMode::Sixel ? "Sixels" : "Kitty") + "_" + c.size->name;
    std::erase(name, ' ');
    return name;
}

std::vector<PictureCase> pictureCases() {
    std::vector<PictureCase> cases;
    for (const uint8_t n : {12, 30, 60}) {
        for (const bool overlay : {false, true}) {
            for (const images::PictureMode mode : {images::PictureMode::Kitty, images::PictureMode::Sixel}) {
                for (const Size& size : Sizes) {
                    // Sixels differ from kitty's area only where the sixel limit bites.
                    if (mode == images::PictureMode::Sixel &&
                        images::viewArea(mode, {.size = size.window}) ==
                            images::viewArea(images::PictureMode::Kitty, {.size = size.window})) {
                        continue;
                    }
                    cases.push_back({n, overlay, mode, &size});
                }
            }
        }
    }
    return cases;
}

void PrintTo(const PictureCase& c, std::ostream* out) { *out << caseName(c); }

class LabelRules : public ::testing::TestWithParam<PictureCase> {};

// The pixels between two boxes across the axis where they lie furthest apart: -1 when they share one.
int32_t pixelsBetween(const LabelBox& a, const LabelBox& b) {
    return std::max({b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom}) - 1;
}

// Drawn with and without their labels, the pictures differ only in the
// labels' boxes: no differing pixel is a disc's or lies in two labels; any
// two labels have m pixels between them, so that none reads on into the
// next; and every vertex number's ink lies on its disc, so it reads as it was.
TEST_P(LabelRules, LabelsNeverCoverADiscANumberOrEachOther) {
    const auto [n, overlay, mode, size] = GetParam();
    const std::string where = std::to_string(n) + " vertices" + (overlay ? ", overlay, " : ", ") +
                              (mode == images::PictureMode::Sixel ? "sixels, " : "kitty, ") + size->name;
    const auto with = draw(n, true, overlay), without = draw(n, false, overlay);
    const images::PictureArea area = images::viewArea(mode, {.size = size->window});
    const Drawing& labelled = with->graphics.drawing();
    std::vector<uint8_t> a(std::size_t{area.width} * area.height), b(a.size());
    graphics::replay(labelled, {a, area.width, area.height});
    graphics::replay(without->graphics.drawing(), {b, area.width, area.height});
    Layout layout;
    graphics::replayOnto(labelled, area.width, area.height, layout);
    std::vector<uint8_t> onDisc(a.size(), 0);
    for (const DiscShape& d : layout.discs) {
        graphics::drawDisc({onDisc, area.width, area.height}, d.cx, d.cy, d.rx, d.ry, 1, 1);
    }
    // How many labels' boxes hold each pixel.
    std::vector<uint16_t> inLabels(a.size(), 0);
    for (const LabelBox& box : layout.labels) {
        for (int32_t y = std::max(box.top, 0); y <= std::min<int32_t>(box.bottom, area.height - 1); ++y) {
            for (int32_t x = std::max(box.left, 0); x <= std::min<int32_t>(box.right, area.width - 1); ++x) {
                ++inLabels[std::size_t(y) * area.width + x];
            }
        }
    }
    uint32_t differing = 0, bad = 0;
    for (int32_t y = 0; y < area.height; ++y) {
        for (int32_t x = 0; x < area.width; ++x) {
            const std::size_t i = std::size_t(y) * area.width + x;
            if (a[i] == b[i]) continue;
            ++differing;
            if ((onDisc[i] != 0 || inLabels[i] != 1) && bad++ < 3) {
                ADD_FAILURE() << where << ": (" << x << ", " << y << ") disc " << int(onDisc[i]) << ", in "
                              << inLabels[i] << " labels";
            }
        }
    }
    EXPECT_EQ(bad, 0u) << where;
    uint32_t touching = 0;
    for (std::size_t i = 0; i < layout.labels.size(); ++i) {
        for (std::size_t j = i + 1; j < layout.labels.size(); ++j) {
            const int32_t between = pixelsBetween(layout.labels[i], layout.labels[j]);
            if (between < area.scale && touching++ < 3) {
                ADD_FAILURE() << where << ": labels " << i << " and " << j << " " << between << " pixels apart";
            }
        }
    }
    EXPECT_EQ(touching, 0u) << where;
    ASSERT_EQ(layout.numbers.size(), n) << where;
    std::vector<uint8_t> ink(a.size(), 0);
    for (const Layout::Number& number : layout.numbers) {
        graphics::drawText({ink, area.width, area.height}, number.x, number.y, number.text, graphics::Justify::Centre,
                           graphics::Justify::Centre, 1, number.m);
    }
    for (std::size_t i = 0; i < ink.size(); ++i) {
        ASSERT_FALSE(ink[i] != 0 && onDisc[i] == 0)
            << where << ": a number's ink off its disc at " << i % area.width << ", " << i / area.width;
    }
    EXPECT_GT(differing, 0u) << where;
    EXPECT_FALSE(layout.labels.empty()) << where;
}

INSTANTIATE_TEST_SUITE_P(Pictures, LabelRules, ::testing::ValuesIn(pictureCases()),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return caseName(info.param); });

// In cells: no weight digit in a disc's cell or beside a vertex number, and
// each run of digits that a weight shows in is one whole weight.
TEST(LabelRules, SymbolsKeepWeightsApartFromNumbersAndEachOther) {
    for (const uint8_t n : {12, 30, 60}) {
        for (const bool overlay : {false, true}) {
            const auto with = draw(n, true, overlay), without = draw(n, false, overlay);
            std::set<std::string> weightTexts;
            const Drawing& labelled = with->graphics.drawing();
            for (uint16_t i = 0; i < labelled.callCount; ++i) {
                const auto& call = labelled.calls[i];
                if (call.kind == graphics::DrawCall::Kind::LineLabel) {
                    weightTexts.emplace(call.text.data(), call.textLength);
                }
            }
            for (const Size& size : Sizes) {
                const std::string where =
                    std::to_string(n) + " vertices" + (overlay ? ", overlay, " : ", ") + size.name;
                const images::PictureArea area = images::viewArea(images::PictureMode::Symbols, {.size = size.window});
                const auto a = images::plotSymbols(labelled, area.columns, area.rows, images::SymbolSet::Braille);
                const auto b = images::plotSymbols(without->graphics.drawing(), area.columns, area.rows,
                                                   images::SymbolSet::Braille);
                const auto isDigit = [](char32_t g) { return g >= U'0' && g <= U'9'; };
                const auto isDiscCell = [](char32_t g) { return g == U'\u2580' || g == U'\u2584' || g == U'\u2588'; };
                uint32_t labels = 0;
                for (int32_t row = 0; row < area.rows; ++row) {
                    for (int32_t column = 0; column < area.columns; ++column) {
                        const std::size_t i = std::size_t(row) * area.columns + column;
                        if (a[i] == b[i] || !isDigit(a[i].glyph)) continue;
                        ++labels;
                        ASSERT_FALSE(isDiscCell(b[i].glyph) || isDigit(b[i].glyph))
                            << where << ": a weight on a disc or a number at " << column << "," << row;
                        for (const int32_t side : {column - 1, column + 1}) {
                            if (side < 0 || side >= area.columns) continue;
                            const std::size_t j = std::size_t(row) * area.columns + side;
                            ASSERT_FALSE(isDigit(b[j].glyph)) << where << ": a weight beside a number at " << column;
                        }
                        // The whole run of digits it is in reads as one weight.
                        int32_t first = column, last = column;
                        while (first > 0 && isDigit(a[i - (column - first) - 1].glyph)) --first;
                        while (last + 1 < area.columns && isDigit(a[i + (last - column) + 1].glyph)) ++last;
                        std::string run;
                        for (int32_t k = first; k <= last; ++k) {
                            run += static_cast<char>(a[std::size_t(row) * area.columns + k].glyph);
                        }
                        ASSERT_TRUE(weightTexts.contains(run)) << where << ": \"" << run << "\" at row " << row;
                    }
                }
                EXPECT_GT(labels, 0u) << where;
            }
        }
    }
}

// The legend goes in the first free corner, m pixels in and moved off the
// captions there; where no corner is free at m, a smaller magnification;
// where none is free at all, nowhere.
TEST(LegendRules, TheFirstFreeCorner) {
    graphics::Legend legend;
    legend.rowCount = 2;
    legend.rows[0].textLength = 8;
    legend.rows[1].textLength = 3;
    // At m = 1: 2 strokes' characters, half of one and 8 more across; two rows of 8 pixels 2 apart.
    constexpr int32_t Width = 16 + 4 + 64 + 2, Height = 18 + 2;
    const LabelBox topCaption{200, 0, 440, 9};
    const LabelBox wideCaption{0, 0, 639, 9};
    const DiscShape topLeft{40, 15, 10, 10}, topRight{600, 15, 10, 10}, bottomLeft{40, 465, 10, 10},
        bottomRight{600, 465, 10, 10};
    const DiscShape everyCorner[] = {topLeft, topRight, bottomLeft, bottomRight};
    const struct {
        const char* name;
        uint8_t m;
        std::vector<DiscShape> discs;
        std::vector<LabelBox> boxes;
        std::optional<LabelBox> expected;
        uint8_t magnification;
    } cases[] = {
        {"nothing in the way: top left", 1, {}, {topCaption}, LabelBox{1, 1, Width, Height}, 1},
        {"a caption across the top: below it", 1, {}, {wideCaption}, LabelBox{1, 10, Width, 9 + Height}, 1},
        {"a disc there: top right", 1, {topLeft}, {}, LabelBox{638 - Width + 1, 1, 638, Height}, 1},
        {"discs above: bottom left", 1, {topLeft, topRight}, {}, LabelBox{1, 478 - Height + 1, Width, 478}, 1},
        {"bottom right last",
         1,
         {topLeft, topRight, bottomLeft},
         {},
         LabelBox{638 - Width + 1, 478 - Height + 1, 638, 478},
         1},
        {"no corner free at m = 2: at m = 1",
         2,
         {DiscShape{120, 30, 10, 10}, DiscShape{540, 30, 10, 10}, DiscShape{120, 450, 10, 10},
          DiscShape{540, 450, 10, 10}},
         {},
         LabelBox{1, 1, Width, Height},
         1},
        {"no corner free", 1, {everyCorner, everyCorner + 4}, {}, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto spot = graphics::placeLegend(legend, c.m, 640, 480, {c.discs, c.boxes});
        ASSERT_EQ(spot.has_value(), c.expected.has_value());
        if (!spot) continue;
        EXPECT_EQ((std::vector{spot->box.left, spot->box.top, spot->box.right, spot->box.bottom}),
                  (std::vector{c.expected->left, c.expected->top, c.expected->right, c.expected->bottom}));
        EXPECT_EQ(spot->magnification, c.magnification);
    }
}

// A label whose line runs through the legend's corner keeps off the legend,
// here by being left out: its line leaves no other place.
TEST(LegendRules, LabelsKeepOffTheLegend) {
    for (const bool withLegend : {false, true}) {
        SCOPED_TRACE(withLegend ? "with the legend" : "without");
        testing::ScriptedKeyboard keys;
        Console console(keys);
        testing::RecordedDisplay display;
        graphics::Graphics graphics(console, display);
        graphics.initgraph(0, 0, "");
        if (withLegend) {
            graphics.addLegendRow(14, "legend");
            graphics.addLegendRow(4, "rows");
        }
        graphics.line(0, 12, 60, 12);
        graphics.outTextLine(0, 12, 60, 12, "77");
        Layout layout;
        graphics::replayOnto(graphics.drawing(), 640, 480, layout);
        EXPECT_EQ(layout.labels.size(), withLegend ? 0u : 1u);
    }
}

}  // namespace
}  // namespace ostov
