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
    void line(int32_t, int32_t, int32_t, int32_t, uint8_t, uint16_t) override {}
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

}  // namespace
}  // namespace ostov
