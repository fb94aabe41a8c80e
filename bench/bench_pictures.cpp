#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ansi/terminal_colours.h"
#include "console/console.h"
#include "graph/graph.h"
#include "graphics/drawing.h"
#include "graphics/graphics.h"
#include "images/indexed_image.h"
#include "images/picture_area.h"
#include "images/picture_mode.h"
#include "images/png_image.h"
#include "images/sixel_encoder.h"
#include "images/view_bytes.h"
#include "picture/draw_graph.h"
#include "support/recorded_display.h"
#include "support/scripted_keyboard.h"

namespace ostov {
namespace {

using ansi::TerminalSize;
using graphics::Drawing;
using images::PictureMode;

// ---- Fixtures ---------------------------------------------------------------

constexpr uint8_t VertexCount = MaxVertices;
constexpr uint8_t KeyEnter = 13;

// Cells of 8 x 16 pixels: 80 x 25 gives 512 x 384 on 64 x 24 cells, 200 x 60
// the full 640 x 480 on 80 x 30.
constexpr images::PixelSize Cell{8, 16};
constexpr TerminalSize Small{80, 25};
constexpr TerminalSize Large{200, 60};

// Braille symbols: any terminal but the Linux console.
images::PictureEnvironment brailleTerminal() {
    images::PictureEnvironment environment;
    environment.term = "xterm-256color";
    return environment;
}
constexpr ansi::ColourMode Colours = ansi::ColourMode::TrueColour;

// Every pair an edge, both ways as the store holds it.
NeighbourSets completeSets() {
    NeighbourSets sets{};
    for (uint8_t v = 1; v <= VertexCount; ++v) {
        for (uint8_t w = 1; w <= VertexCount; ++w) {
            if (v != w) sets[v].add(w);
        }
    }
    return sets;
}

// A spanning tree of the same vertices: the path 1-2-...-60.
NeighbourSets pathSets() {
    NeighbourSets sets{};
    for (uint8_t v = 1; v < VertexCount; ++v) {
        sets[v].add(v + 1);
        sets[v + 1].add(v);
    }
    return sets;
}

// The program's picture stage over a recorded display: Enter at the prompt,
// then one key to leave the picture. The picture stays after closegraph.
class PictureStage {
public:
    const Drawing& draw(const NeighbourSets& sets) {
        keys_.key(KeyEnter).key(KeyEnter);
        drawGraph(console_, graphics_, VertexCount, sets);
        return graphics_.drawing();
    }

private:
    testing::ScriptedKeyboard keys_;
    Console console_{keys_};
    testing::RecordedDisplay display_;
    graphics::Graphics graphics_{console_, display_};
};

// Drawn once on a stage of its own, kept for the whole run.
const Drawing& drawnOnce(const NeighbourSets& sets) { return (new PictureStage)->draw(sets); }

const Drawing& completeGraph() {
    static const Drawing& picture = drawnOnce(completeSets());
    return picture;
}

const Drawing& pathTree() {
    static const Drawing& picture = drawnOnce(pathSets());
    return picture;
}

using PictureOf = const Drawing& (*)();

void setBytes(benchmark::State& state, std::size_t bytes) { state.counters["bytes"] = static_cast<double>(bytes); }

// Times the making of one picture's bytes, and counts them.
template <typename Make>
void timeBytes(benchmark::State& state, const Make& make) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = make();
        benchmark::DoNotOptimize(out.data());
        bytes = out.size();
    }
    setBytes(state, bytes);
}

// ---- Drawing: the call list ---------------------------------------------------

// Every loop here hands DoNotOptimize a read-only value: given a small
// writable variable, this library's version can leave garbage in it under GCC.
void drawPicture(benchmark::State& state, NeighbourSets (*setsOf)()) {
    const NeighbourSets sets = setsOf();
    auto stage = std::make_unique<PictureStage>();
    const Drawing* picture = nullptr;
    for (auto _ : state) {
        picture = &stage->draw(sets);
        benchmark::DoNotOptimize(picture->calls.data());
    }
    state.counters["calls"] = picture != nullptr ? picture->callCount : 0;
}
BENCHMARK_CAPTURE(drawPicture, complete60, completeSets)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawPicture, path60, pathSets)->Unit(benchmark::kMillisecond);

// ---- The picture as terminal bytes ----------------------------------------------

void viewBytes(benchmark::State& state, PictureOf pictureOf, PictureMode mode, TerminalSize size) {
    const Drawing& picture = pictureOf();
    const images::PictureArea area = images::viewArea(mode, {.size = size, .answeredCell = Cell});
    const images::PictureEnvironment environment = brailleTerminal();
    timeBytes(state, [&] { return images::viewBytes(picture, mode, area, Colours, environment); });
}

// The complete graph in every view at both sizes; the tree in sixels and symbols on the small one.
[[maybe_unused]] const bool viewBytesRegistered = [] {
    struct View {
        const char* name;
        PictureMode mode;
    };
    struct Size {
        const char* name;
        TerminalSize size;
    };
    const auto add = [](const std::string& picture, const View& view, const Size& size, PictureOf pictureOf) {
        const std::string name = "viewBytes/" + picture + "_" + view.name + "_" + size.name;
        benchmark::RegisterBenchmark(name.c_str(), viewBytes, pictureOf, view.mode, size.size)
            ->Unit(benchmark::kMillisecond);
    };
    const View sixel{"sixel", PictureMode::Sixel};
    const View symbols{"symbols", PictureMode::Symbols};
    const Size small{"80x25", Small};
    for (const View& view : {View{"kitty", PictureMode::Kitty}, View{"iterm", PictureMode::Iterm}, sixel, symbols}) {
        for (const Size& size : {small, Size{"200x60", Large}}) add("complete60", view, size, completeGraph);
    }
    for (const View& view : {sixel, symbols}) add("path60", view, small, pathTree);
    return true;
}();

// The complete graph at the mode's 640 x 480, as its saved PNG holds it.
images::IndexedImage modeSizeImage() {
    return images::replayedImage(completeGraph(), graphics::ModeWidth, graphics::ModeHeight);
}

// The replay that a saved picture's PNG starts from.
void replayAtModeSize(benchmark::State& state) {
    for (auto _ : state) {
        const images::IndexedImage image = modeSizeImage();
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(replayAtModeSize)->Name("replayAtModeSize/complete60")->Unit(benchmark::kMillisecond);

// The PNG alone: what a file costs against a view.
void encodePng(benchmark::State& state) {
    const images::IndexedImage image = modeSizeImage();
    timeBytes(state, [&] { return images::encodePng(image); });
}
BENCHMARK(encodePng)->Name("encodePng/complete60")->Unit(benchmark::kMillisecond);

// ---- Our sixel against the img2sixel command, on the same 640 x 480 image -------

// Our encoder on the 640 x 480 image, timed outside any benchmark loop
// so that the command's row can show the ratios.
struct OurSixel {
    std::size_t bytes = 0;
    double milliseconds = 0;  // the best of a few runs
};

OurSixel ourModeSizeSixel() {
    constexpr int Runs = 50;
    const images::IndexedImage image = modeSizeImage();
    OurSixel ours{images::encodeSixel(image).size(), std::numeric_limits<double>::infinity()};
    for (int i = 0; i < Runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(images::encodeSixel(image).data());
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        ours.milliseconds = std::min(ours.milliseconds, elapsed.count());
    }
    return ours;
}

void modeSizeSixelOurs(benchmark::State& state) {
    const images::IndexedImage image = modeSizeImage();
    timeBytes(state, [&] { return images::encodeSixel(image); });
}
BENCHMARK(modeSizeSixelOurs)->Unit(benchmark::kMillisecond);

// The 640 x 480 image's PNG through the command: the time is the wall time of the
// whole process, start-up and PNG decoding included.
void modeSizeSixelImg2sixel(benchmark::State& state) {
    const OurSixel ours = ourModeSizeSixel();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("ostov_bench_" + std::to_string(std::random_device{}()) + ".png");
    std::ofstream(path, std::ios::binary) << images::encodePng(modeSizeImage());
    const std::string command = "exec img2sixel '" + path.string() + "' 2>/dev/null";
    std::size_t bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            state.SkipWithError("cannot run img2sixel");
            break;
        }
        bytes = 0;
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) bytes += n;
        const int status = pclose(pipe);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (status != 0 || bytes == 0) {
            state.SkipWithError("img2sixel failed (is libsixel-bin installed?)");
            break;
        }
        state.SetIterationTime(elapsed.count());
        seconds += elapsed.count();
    }
    std::filesystem::remove(path);
    setBytes(state, bytes);
    if (state.iterations() == 0 || bytes == 0) return;
    const double milliseconds = seconds * 1000 / static_cast<double>(state.iterations());
    state.counters["ours_bytes"] = static_cast<double>(ours.bytes);
    state.counters["ours_ms"] = ours.milliseconds;
    state.counters["bytes_ratio"] = static_cast<double>(bytes) / static_cast<double>(ours.bytes);
    state.counters["time_ratio"] = milliseconds / ours.milliseconds;
}
BENCHMARK(modeSizeSixelImg2sixel)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostov
