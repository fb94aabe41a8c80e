#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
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
#include "images/svg_image.h"
#include "images/view_bytes.h"
#include "picture/draw_graph.h"
#include "picture/growth_record.h"
#include "report/spanning_tree.h"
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
    const Drawing& draw(const NeighbourSets& sets, uint8_t vertexCount = VertexCount) {
        keys_.key(KeyEnter).key(KeyEnter);
        drawGraph(console_, graphics_, vertexCount, sets);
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

// The traced triangle's graph: {1,2} 5, {1,3} 7, {2,3} 4.
const Drawing& tracedGraph() {
    static const Drawing& picture = [] {
        NeighbourSets sets{};
        for (const auto& [a, b] : {std::pair<uint8_t, uint8_t>{1, 2}, {1, 3}, {2, 3}}) {
            sets[a].add(b);
            sets[b].add(a);
        }
        auto* stage = new PictureStage;
        return std::cref(stage->draw(sets, 3));
    }();
    return picture;
}

// A display that keeps one step of a growth where the picture stage hands it its steps.
class StepKeeper final : public graphics::Display {
public:
    explicit StepKeeper(uint8_t step) : step_(step) {}
    bool open() override { return true; }
    void show(const Drawing&) override {}
    void close() override {}
    bool keepsDrawings() const override { return true; }
    void keep(const Drawing& drawing) override {
        if (drawing.growthStep == step_) kept_ = std::make_unique<Drawing>(drawing);
    }
    const Drawing* kept() const { return kept_.get(); }

private:
    uint8_t step_;
    std::unique_ptr<Drawing> kept_;
};

// Step 30 of Prim's growth on the complete graph on 60 vertices, weights
// (j * 7 + k * 13) % 50 + 1, as --steps shows it: the graph grey, the
// candidates blue, the tree red, the step's edge yellow.
const Drawing& stepPicture() {
    static const Drawing& picture = [] {
        GraphBuilder builder(VertexCount);
        for (uint8_t j = 1; j < VertexCount; ++j) {
            for (uint8_t k = j + 1; k <= VertexCount; ++k)
                builder.add({j, k, static_cast<uint16_t>((j * 7 + k * 13) % 50 + 1)});
        }
        const Graph graph = builder.build();
        testing::ScriptedKeyboard keys;
        Console console(keys);
        GrowthRecord record(graph);
        const Tree tree = findSpanningTree(console, graph, nullptr, {.steps = &record});
        keys.key(KeyEnter).key(27).key(' ');
        StepKeeper keeper(30);
        graphics::Graphics graphics(console, keeper);
        drawGraph(console, graphics, VertexCount, tree.neighbourSets(), {.growth = &record});
        return std::cref(*new Drawing(*keeper.kept()));
    }();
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

// Where the picture's own bytes start, after the rest of the window is blackened.
std::string_view imageStart(PictureMode mode) {
    switch (mode) {
        case PictureMode::Kitty: return "\x1b_G";
        case PictureMode::Iterm: return "\x1b]1337";
        case PictureMode::Sixel: return "\x1bP";
        case PictureMode::Symbols:
        case PictureMode::None: break;
    }
    return {};
}

// As a terminal whose description promises no erase in colour (kitty's) takes it.
void viewBytes(benchmark::State& state, PictureOf pictureOf, PictureMode mode, TerminalSize size) {
    const Drawing& picture = pictureOf();
    const images::PictureArea area = images::viewArea(mode, {.size = size, .answeredCell = Cell});
    const images::PictureEnvironment environment = brailleTerminal();
    timeBytes(state, [&] { return images::viewBytes(picture, mode, area, Colours, environment); });
    if (const std::string_view start = imageStart(mode); !start.empty()) {
        const std::string out = images::viewBytes(picture, mode, area, Colours, environment);
        state.counters["black_bytes"] = static_cast<double>(out.find(start));
    }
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
    const Size large{"200x60", Large};
    for (const View& view : {View{"kitty", PictureMode::Kitty}, View{"iterm", PictureMode::Iterm}, sixel, symbols}) {
        add("step30", view, large, stepPicture);
    }
    add("traced", View{"kitty", PictureMode::Kitty}, large, tracedGraph);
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

// The replay that a kitty or iTerm2 picture at 200 x 60 starts from.
void replayAtWindowSize(benchmark::State& state) {
    const images::PictureArea area = images::viewArea(PictureMode::Kitty, {.size = Large, .answeredCell = Cell});
    for (auto _ : state) {
        const images::IndexedImage image = images::replayedImage(completeGraph(), area.width, area.height);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(replayAtWindowSize)->Name("replayAtWindowSize/complete60_1256x942")->Unit(benchmark::kMillisecond);

// The PNG alone: what a file costs against a view.
void encodePng(benchmark::State& state) {
    const images::IndexedImage image = modeSizeImage();
    timeBytes(state, [&] { return images::encodePng(image); });
}
BENCHMARK(encodePng)->Name("encodePng/complete60")->Unit(benchmark::kMillisecond);

// ---- The saved files against what optimisers make of them -----------------------

// A file of these bytes in the directory for temporary files, removed with the object.
class TemporaryFile {
public:
    TemporaryFile(const std::string& extension, const std::string& bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("ostov_bench_" + std::to_string(std::random_device{}()) + extension)) {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TemporaryFile() { std::filesystem::remove(path_); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// The size of what the command writes to its standard output; nothing when it fails.
std::optional<std::size_t> outputSize(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::size_t bytes = 0;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) bytes += n;
    if (pclose(pipe) != 0 || bytes == 0) return std::nullopt;
    return bytes;
}

// The saved PNG (the picture at 640 x 480) against `optipng -o7` of it (Debian's optipng).
void savedPngAgainstOptipng(benchmark::State& state, PictureOf pictureOf) {
    const images::IndexedImage image = images::replayedImage(pictureOf(), graphics::ModeWidth, graphics::ModeHeight);
    timeBytes(state, [&] { return images::encodePng(image); });
    const TemporaryFile file(".png", images::encodePng(image));
    const TemporaryFile optimisedFile(".optipng.png", "");
    const std::string command =
        "optipng -quiet -o7 -clobber -out '" + optimisedFile.path() + "' '" + file.path() + "' 2>/dev/null";
    std::error_code error;
    const auto optimised = std::system(command.c_str()) == 0
                               ? std::optional(std::filesystem::file_size(optimisedFile.path(), error))
                               : std::nullopt;
    if (!optimised || error) {
        state.SkipWithError("optipng failed (is optipng installed?)");
        return;
    }
    state.counters["optipng_bytes"] = static_cast<double>(*optimised);
    state.counters["ratio"] = static_cast<double>(images::encodePng(image).size()) / static_cast<double>(*optimised);
}
BENCHMARK_CAPTURE(savedPngAgainstOptipng, complete60, completeGraph)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(savedPngAgainstOptipng, traced, tracedGraph)->Unit(benchmark::kMillisecond);

// The saved SVG against what svgo 3 makes of it with its default preset (from
// npm: SVGO names its command, else svgo on the PATH), and its lines.
void savedSvgAgainstSvgo(benchmark::State& state, PictureOf pictureOf) {
    const Drawing& picture = pictureOf();
    timeBytes(state, [&] { return images::encodeSvg(picture); });
    const std::string svg = images::encodeSvg(picture);
    // A line is a <line> or a path of one segment.
    std::size_t lines = 0;
    for (const std::string_view element : {"<line", "<path d=\"M"}) {
        for (std::size_t at = 0; (at = svg.find(element, at)) != std::string::npos; ++at) ++lines;
    }
    state.counters["lines"] = static_cast<double>(lines);
    const TemporaryFile file(".svg", svg);
    const char* svgo = std::getenv("SVGO");
    const auto optimised =
        outputSize(std::string(svgo != nullptr ? svgo : "svgo") + " -i '" + file.path() + "' -o - 2>/dev/null");
    if (!optimised) {
        state.SkipWithError("svgo failed (npm's svgo 3: set SVGO to its command)");
        return;
    }
    state.counters["svgo_bytes"] = static_cast<double>(*optimised);
    state.counters["ratio"] = static_cast<double>(svg.size()) / static_cast<double>(*optimised);
}
BENCHMARK_CAPTURE(savedSvgAgainstSvgo, complete60, completeGraph)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(savedSvgAgainstSvgo, traced, tracedGraph)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(savedSvgAgainstSvgo, step30, stepPicture)->Unit(benchmark::kMillisecond);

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
