#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "graph/graph.h"
#include "graphics/canvas.h"
#include "graphics/drawing.h"
#include "graphics/graphics.h"
#include "graphics/replay.h"
#include "graphics/view_scale.h"
#include "picture/draw_graph.h"
#include "picture/growth_record.h"
#include "report/spanning_tree.h"
#include "support/scripted_keyboard.h"
#include "support/typed_graph.h"

namespace ostov {
namespace {

using graphics::Caption;
using graphics::DiscShape;
using graphics::Drawing;

constexpr uint8_t KeyEnter = 13;
constexpr uint8_t Marked = 13;  // a colour no picture draws

// Every picture a pass shows, copied as it stood at each key wait.
class ShownPictures final : public graphics::Display, public Device {
public:
    bool open() override { return true; }
    void show(const Drawing& picture) override { shown_ = &picture; }
    void close() override { shown_ = nullptr; }

    void present(const Screen& screen, ScreenPosition cursor) override { keys.present(screen, cursor); }
    KeyEvent nextKey() override {
        if (shown_ != nullptr) pictures.push_back(std::make_unique<Drawing>(*shown_));
        return keys.nextKey();
    }

    testing::ScriptedKeyboard keys;
    std::vector<std::unique_ptr<Drawing>> pictures;

private:
    const Drawing* shown_ = nullptr;
};

// The complete graph on n vertices with weights of one or two digits.
Graph completeGraph(uint8_t n) {
    testing::Weighted typed;
    for (uint8_t a = 1; a <= n; ++a) {
        for (uint8_t b = a + 1; b <= n; ++b)
            typed.emplace_back(a, b, static_cast<uint16_t>((a * 37 + b * 11) % 97 + 1));
    }
    return testing::graphWith(n, typed);
}

struct Aids {
    bool weights = false;
    bool overlay = false;
    bool steps = false;
};

// The pictures of the graph's tree as a pass shows them: each step, then the tree.
std::vector<std::unique_ptr<Drawing>> treePictures(const Graph& graph, Aids aids) {
    GrowthRecord record(graph);
    testing::ScriptedKeyboard quiet;
    Console searching(quiet);
    const NeighbourSets tree =
        findSpanningTree(searching, graph, nullptr, {.steps = aids.steps ? &record : nullptr}).neighbourSets();
    auto shown = std::make_unique<ShownPictures>();
    for (int key = 0; key <= graph.vertexCount() + 1; ++key) shown->keys.key(KeyEnter);
    Console console(*shown);
    auto graphics = std::make_unique<graphics::Graphics>(console, *shown);
    const NeighbourSets whole = graph.neighbourSets();
    drawGraph(console, *graphics, graph.vertexCount(), tree,
              {.weights = aids.weights ? &graph : nullptr,
               .wholeGraph = aids.overlay ? &whole : nullptr,
               .growth = aids.steps ? &record : nullptr});
    return std::move(shown->pictures);
}

// Where the replay put the discs and the texts.
class Layout final : public graphics::ReplayTarget {
public:
    void line(int32_t, int32_t, int32_t, int32_t, uint8_t, uint16_t, uint16_t) override {}
    void disc(const DiscShape& disc, uint8_t, uint8_t) override { discs.push_back(disc); }
    void text(int32_t, int32_t, std::string_view, graphics::Justify, graphics::Justify, uint8_t, uint8_t) override {}
    void label(int32_t, int32_t, std::string_view, uint8_t, uint8_t, uint8_t) override {}
    std::vector<DiscShape> discs;
};

std::vector<DiscShape> discsOf(const Drawing& picture, uint16_t width) {
    Layout layout;
    graphics::replayOnto(picture, width, static_cast<uint16_t>(width * 3 / 4), layout);
    return layout.discs;
}

struct Box {
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
};

// The pixels of one colour in rows first..last, as offsets from their box's top left corner.
std::vector<uint8_t> inkOf(const std::vector<uint8_t>& pixels, uint16_t width, int32_t first, int32_t last,
                           uint8_t colour, Box& box) {
    for (int32_t y = first; y <= last; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (pixels[std::size_t(y) * width + x] != colour) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
    }
    std::vector<uint8_t> ink;
    for (int32_t y = box.top; y <= box.bottom; ++y) {
        for (int32_t x = box.left; x <= box.right; ++x) ink.push_back(pixels[std::size_t(y) * width + x] == colour);
    }
    return ink;
}

// Both captions in the font magnified m times as the numbers are, whole
// (nothing drawn over them), their cells m pixels or more from the
// picture's edges and from the discs and the rings round the tree's, the
// ring's rows squeezed where its margins are too low. The tree's picture,
// which has no captions, keeps its ring.
TEST(ReadablePictures, CaptionsAreMagnifiedMTimesAndKeepMPixelsFromTheEdgesAndTheDiscs) {
    const Graph graph = completeGraph(8);  // a vertex at the top and at the bottom of the ring
    const auto grown = treePictures(graph, {.weights = true, .steps = true});
    const auto plain = treePictures(graph, {.weights = true});
    ASSERT_EQ(grown.size(), 8u);
    ASSERT_EQ(plain.size(), 1u);
    const Drawing& lastStep = *grown[6];
    for (const uint16_t width : {640, 960, 1100, 1256, 1368, 1600}) {
        const auto height = static_cast<uint16_t>(width * 3 / 4);
        const int32_t m = graphics::lineScale(width);
        const std::string where = std::to_string(width) + " pixels";
        auto marked = std::make_unique<Drawing>(lastStep);
        for (Caption& caption : marked->captions) caption.colour = Marked;
        std::vector<uint8_t> pixels(std::size_t{width} * height);
        graphics::replay(*marked, {pixels, width, height});
        const std::vector<DiscShape> discs = discsOf(lastStep, width);

        for (const Caption::Place place : {Caption::Place::Top, Caption::Place::Bottom}) {
            const Caption& caption = lastStep.captions[static_cast<uint8_t>(place)];
            const std::string_view text(caption.text.data(), caption.textLength);
            const bool top = place == Caption::Place::Top;
            Box seen;
            const std::vector<uint8_t> ink =
                inkOf(pixels, width, top ? 0 : height / 2, top ? height / 2 - 1 : height - 1, Marked, seen);
            // The text alone, its cells' top left at (0, 0).
            const auto cellsWidth = static_cast<uint16_t>(text.size() * 8 * m), cellsHeight = uint16_t(8 * m);
            std::vector<uint8_t> alone(std::size_t{cellsWidth} * cellsHeight);
            graphics::drawText({alone, cellsWidth, cellsHeight}, 0, 0, text, graphics::Justify::Start,
                               graphics::Justify::Start, Marked, static_cast<uint8_t>(m));
            Box own;
            EXPECT_TRUE(ink == inkOf(alone, cellsWidth, 0, cellsHeight - 1, Marked, own))
                << where << ": a caption that is not its text magnified " << m << " times, whole";
            const Box cells{seen.left - own.left, seen.top - own.top, seen.left - own.left + cellsWidth - 1,
                            seen.top - own.top + cellsHeight - 1};
            EXPECT_GE(cells.left, m) << where;
            EXPECT_LE(cells.right, width - 1 - m) << where;
            if (top) {
                EXPECT_GE(cells.top, m) << where;
            } else {
                EXPECT_LE(cells.bottom, height - 1 - m) << where;
            }
            for (const DiscShape& disc : discs) {
                if (top) {
                    EXPECT_GT(disc.cy - disc.ry, cells.bottom + m) << where << ": a disc at " << disc.cx;
                } else {
                    EXPECT_LT(disc.cy + disc.ry, cells.top - m) << where << ": a disc at " << disc.cx;
                }
            }
        }

        // The tree's picture, after the steps or without them, has no captions and keeps its ring.
        for (const auto* tree : {grown.back().get(), plain.front().get()}) {
            const std::vector<DiscShape> seen = discsOf(*tree, width);
            ASSERT_EQ(seen.size(), 8u);
            for (std::size_t i = 0; i < 8; ++i) {
                const graphics::DrawCall& number = tree->calls[tree->callCount - 8 + i];
                EXPECT_EQ(seen[i].cy, std::lround(number.y1 * width / 640.0)) << where << ": vertex " << i + 1;
            }
        }
    }
}

// A picture replayed at a width, 4:3, and where its vertices' discs went.
struct Replayed {
    uint16_t width = 0, height = 0;
    int32_t m = 1;
    std::vector<uint8_t> pixels;
    std::vector<DiscShape> vertices;  // the last discs drawn: the vertices', after any rings

    Replayed(const Drawing& picture, uint16_t w, uint8_t vertexCount)
        : width(w),
          height(static_cast<uint16_t>(w * 3 / 4)),
          m(graphics::lineScale(w)),
          pixels(std::size_t{w} * height) {
        graphics::replay(picture, {pixels, width, height});
        const std::vector<DiscShape> discs = discsOf(picture, width);
        vertices.assign(discs.end() - vertexCount, discs.end());
    }
    uint8_t at(int32_t x, int32_t y) const { return pixels[std::size_t(y) * width + x]; }

    // The line between two vertices crosses the column (the row, for a line
    // more upright than not) at t of the way: how many pixels of the colour
    // it has there in one run, 0 for none, -1 for more than one run.
    int32_t across(uint8_t a, uint8_t b, double t, uint8_t colour) const {
        const DiscShape &from = vertices[a - 1], &to = vertices[b - 1];
        const bool upright = std::abs(to.cy - from.cy) > std::abs(to.cx - from.cx);
        const auto x = static_cast<int32_t>(std::lround(from.cx + (to.cx - from.cx) * t));
        const auto y = static_cast<int32_t>(std::lround(from.cy + (to.cy - from.cy) * t));
        int32_t runs = 0, length = 0;
        bool inRun = false;
        for (int32_t d = -6 * m; d <= 6 * m; ++d) {
            const bool has = upright ? at(x + d, y) == colour : at(x, y + d) == colour;
            if (has && !inRun) ++runs;
            inRun = has;
            length += has ? 1 : 0;
        }
        return runs > 1 ? -1 : length;
    }

    // Along the line from a to b, clear of their discs, the lengths along
    // the line of its runs with and without the colour, the first and last
    // left out (the discs cut them).
    std::vector<double> runsAlong(uint8_t a, uint8_t b, uint8_t colour) const {
        const DiscShape &from = vertices[a - 1], &to = vertices[b - 1];
        const double length = std::hypot(to.cx - from.cx, to.cy - from.cy);
        const auto steps = static_cast<int32_t>(std::max(std::abs(to.cx - from.cx), std::abs(to.cy - from.cy)));
        std::vector<double> runs;
        int32_t run = 0;
        bool shown = false;
        for (int32_t i = from.rx + 2 * m; i <= steps - to.rx - 2 * m; ++i) {
            const double t = static_cast<double>(i) / steps;
            const bool has = across(a, b, t, colour) > 0;
            if (has != shown && run > 0) {
                runs.push_back(run * length / steps);
                run = 0;
            }
            shown = has;
            ++run;
        }
        if (!runs.empty()) runs.erase(runs.begin());
        return runs;
    }
};

constexpr uint8_t Blue = 1, Red = 4, DarkGrey = 8, Yellow = 14;

// Not by hue alone: on the steps and on the tree over its graph the tree's
// edges are 2 m pixels wide, the new edge 3 m, the edges looked at m and
// blue, and the edges left out m wide and dashed, a dash and a gap 4 m
// pixels long each along the line; the tree's picture without its graph as
// ever. The traced graph: 3 above 2 on the left, 1 on the right.
TEST(ReadablePictures, TheLinesDifferByWidthAndDashNotByHueAlone) {
    const Graph traced = testing::graphWith(3, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}});
    const auto overlay = treePictures(traced, {.overlay = true});
    const auto steps = treePictures(traced, {.steps = true});
    const auto plain = treePictures(traced, {});
    ASSERT_EQ(overlay.size(), 1u);
    ASSERT_EQ(steps.size(), 3u);
    for (const uint16_t width : {640, 960, 1256}) {
        const std::string where = std::to_string(width) + " pixels";
        const Replayed tree(*overlay.front(), width, 3), first(*steps[0], width, 3), second(*steps[1], width, 3);
        const Replayed alone(*plain.front(), width, 3);
        const int32_t m = tree.m;
        EXPECT_EQ(tree.across(2, 3, 0.5, Red), 2 * m) << where << ": the tree over its graph, upright";
        EXPECT_EQ(tree.across(1, 2, 0.3, Red), 2 * m) << where << ": the tree over its graph, slanted";
        EXPECT_EQ(alone.across(1, 2, 0.3, Red), m) << where << ": the tree alone";
        EXPECT_EQ(first.across(2, 3, 0.5, Yellow), 3 * m) << where << ": step 1's edge";
        EXPECT_EQ(second.across(1, 2, 0.3, Yellow), 3 * m) << where << ": step 2's edge";
        EXPECT_EQ(second.across(2, 3, 0.5, Red), 2 * m) << where << ": the tree before step 2";
        EXPECT_EQ(second.across(1, 3, 0.3, Blue), m) << where << ": the edge looked at";
        for (const auto& [picture, name] : {std::pair{&tree, "the tree over its graph"}, std::pair{&first, "step 1"}}) {
            const std::vector<double> runs = picture->runsAlong(1, 3, DarkGrey);
            EXPECT_GT(runs.size(), 40u) << where << ", " << name;
            for (const double run : runs) EXPECT_NEAR(run, 4 * m, 1.5) << where << ", " << name << ": a dash or a gap";
            for (const double t : {0.2, 0.5, 0.8}) {
                EXPECT_LE(picture->across(1, 3, t, DarkGrey), m) << where << ", " << name << ": the left-out edge";
            }
        }
        EXPECT_TRUE(alone.runsAlong(1, 2, Red).empty()) << where << ": the tree alone is solid";
    }
}

}  // namespace
}  // namespace ostov
