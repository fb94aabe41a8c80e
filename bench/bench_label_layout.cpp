#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ansi/terminal_colours.h"
#include "console/console.h"
#include "graph/graph.h"
#include "graphics/canvas.h"
#include "graphics/drawing.h"
#include "graphics/graphics.h"
#include "graphics/replay.h"
#include "images/picture_area.h"
#include "images/picture_mode.h"
#include "images/view_bytes.h"
#include "picture/draw_graph.h"
#include "support/recorded_display.h"
#include "support/scripted_keyboard.h"

namespace ostov {
namespace {

using graphics::Drawing;

constexpr uint8_t VertexCount = MaxVertices;
constexpr uint8_t KeyEnter = 13;

// The complete graph on 60 vertices with weights of one and two digits, and
// the path 1-2-...-60 as its tree for --overlay.
struct Sets {
    NeighbourSets whole{}, path{};
};

Sets completeAndPath() {
    Sets sets;
    for (uint8_t v = 1; v <= VertexCount; ++v) {
        for (uint8_t w = 1; w <= VertexCount; ++w) {
            if (v == w) continue;
            sets.whole[v].add(w);
            if (v + 1 == w || w + 1 == v) sets.path[v].add(w);
        }
    }
    return sets;
}

Graph weighted() {
    GraphBuilder builder(VertexCount);
    for (uint8_t j = 1; j < VertexCount; ++j) {
        for (uint8_t k = j + 1; k <= VertexCount; ++k)
            builder.add({j, k, static_cast<uint16_t>((j * 7 + k * 13) % 50 + 1)});
    }
    return builder.build();
}

// The program's picture stage over a recorded display, with every weight labelled.
class LabelledStage {
public:
    const Drawing& draw(bool overlay) {
        keys_.key(KeyEnter).key(KeyEnter);
        drawGraph(console_, graphics_, VertexCount, overlay ? sets_.path : sets_.whole,
                  {.weights = &weights_, .wholeGraph = overlay ? &sets_.whole : nullptr});
        return graphics_.drawing();
    }

private:
    Sets sets_ = completeAndPath();
    Graph weights_ = weighted();
    testing::ScriptedKeyboard keys_;
    Console console_{keys_};
    testing::RecordedDisplay display_;
    graphics::Graphics graphics_{console_, display_};
};

const Drawing& labelledDrawing(bool overlay) {
    static auto* plain = new LabelledStage;
    static auto* over = new LabelledStage;
    static const Drawing& a = plain->draw(false);
    static const Drawing& b = over->draw(true);
    return overlay ? b : a;
}

// Where everything goes, nothing drawn: the layout alone.
class PlacesOnly final : public graphics::ReplayTarget {
public:
    void line(int32_t, int32_t, int32_t, int32_t, uint8_t, uint16_t, uint16_t) override {}
    void disc(const graphics::DiscShape&, uint8_t, uint8_t) override {}
    void text(int32_t, int32_t, std::string_view, graphics::Justify, graphics::Justify, uint8_t, uint8_t) override {}
    void label(int32_t x, int32_t y, std::string_view, uint8_t, uint8_t, uint8_t) override {
        ++labels;
        sum += x + y;
    }
    uint32_t labels = 0;
    int64_t sum = 0;
};

// A view's layout at its size: every call placed, each label on its line.
void labelLayout(benchmark::State& state, bool overlay, uint16_t width, uint16_t height) {
    const Drawing& drawing = labelledDrawing(overlay);
    uint32_t labels = 0;
    for (auto _ : state) {
        PlacesOnly places;
        graphics::replayOnto(drawing, width, height, places);
        benchmark::DoNotOptimize(places.sum);
        labels = places.labels;
    }
    state.counters["labels"] = labels;
}

// The same with the pixels drawn, as a pixel view or a PNG gets them.
void labelledReplay(benchmark::State& state, bool overlay, uint16_t width, uint16_t height) {
    const Drawing& drawing = labelledDrawing(overlay);
    std::vector<uint8_t> pixels(std::size_t{width} * height);
    for (auto _ : state) {
        graphics::replay(drawing, {pixels, width, height});
        const uint8_t* data = pixels.data();
        benchmark::DoNotOptimize(data);
    }
}

// A pixel view's bytes at the largest size, 4096 x 3072 (512 x 193 cells of 8 x 16).
void labelledView(benchmark::State& state, images::PictureMode mode) {
    const Drawing& drawing = labelledDrawing(false);
    const images::PictureArea area = images::viewArea(
        mode, {.size = {512, 193}, .answeredCell = images::PixelSize{8, 16}, .sixelLimit = {4096, 3072}});
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = images::viewBytes(drawing, mode, area, ansi::ColourMode::TrueColour, {});
        benchmark::DoNotOptimize(out.data());
        bytes = out.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["width"] = area.width;
}
BENCHMARK_CAPTURE(labelledView, complete60_kitty_4096x3072, images::PictureMode::Kitty)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labelledView, complete60_sixel_4096x3072, images::PictureMode::Sixel)->Unit(benchmark::kMillisecond);

// 640 x 480 (a saved picture), 1256 x 942 (kitty and iTerm2 in 200 x 60 cells
// of 8 x 16), 1000 x 750 (sixels there) and 4096 x 3072, the largest view.
[[maybe_unused]] const bool labelLayoutRegistered = [] {
    struct Size {
        uint16_t width, height;
    };
    for (const bool overlay : {false, true}) {
        for (const Size size : {Size{640, 480}, Size{1000, 750}, Size{1256, 942}, Size{4096, 3072}}) {
            const std::string suffix = std::string(overlay ? "complete60_overlay/" : "complete60/") +
                                       std::to_string(size.width) + "x" + std::to_string(size.height);
            benchmark::RegisterBenchmark(("labelLayout/" + suffix).c_str(), labelLayout, overlay, size.width,
                                         size.height)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("labelledReplay/" + suffix).c_str(), labelledReplay, overlay, size.width,
                                         size.height)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
}  // namespace ostov
