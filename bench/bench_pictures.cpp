#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/picture.h"
#include "platform/indexed_image.h"
#include "platform/kitty_image.h"
#include "platform/png_image.h"
#include "platform/sixel_encoder.h"

namespace ostov {
namespace {

using graphics::DrawCall;
using graphics::Picture;
using platform::IndexedImage;

constexpr uint8_t VertexCount = 60;
constexpr uint8_t Background = 3;  // cyan
constexpr uint8_t Red = 4;
constexpr uint8_t White = 15;
constexpr int16_t DiscRadius = 10;

void record(Picture& picture, const DrawCall& call) {
    picture.calls[picture.callCount++] = call;
}

// The densest picture the program draws: the complete graph on 60 vertices,
// red edges (each drawn from both ends), white discs with red numbers, on
// cyan; the layout as the picture computes it.
const Picture& completeGraph() {
    static const Picture* const picture = [] {
        auto* p = new Picture{};
        p->background = Background;
        constexpr int16_t cx = graphics::ModeWidth / 2 - 1, cy = graphics::ModeHeight / 2 - 1;
        constexpr double radius = cy - 20;
        std::vector<int16_t> x(VertexCount + 1), y(VertexCount + 1);
        double angle = 0;
        for (uint8_t i = 1; i <= VertexCount; ++i) {
            x[i] = static_cast<int16_t>(cx + std::round(radius * std::cos(angle) * 1.4));
            y[i] = static_cast<int16_t>(cy + std::round(radius * std::sin(angle)));
            angle += 2 * std::numbers::pi / VertexCount;
        }
        for (uint8_t i = 1; i <= VertexCount; ++i) {
            for (uint8_t j = 1; j <= VertexCount; ++j) {
                if (i == j) continue;
                DrawCall line;
                line.colour = Red;
                line.x1 = x[i], line.y1 = y[i], line.x2 = x[j], line.y2 = y[j];
                record(*p, line);
            }
        }
        for (uint8_t i = 1; i <= VertexCount; ++i) {
            DrawCall disc;
            disc.kind = DrawCall::Kind::Disc;
            disc.colour = White;
            disc.fillColour = White;
            disc.x1 = x[i], disc.y1 = y[i], disc.x2 = DiscRadius, disc.y2 = DiscRadius;
            record(*p, disc);
            DrawCall label;
            label.kind = DrawCall::Kind::Text;
            label.colour = Red;
            label.x1 = x[i], label.y1 = y[i];
            label.horizontal = label.vertical = graphics::Justify::Centre;
            const std::string digits = std::to_string(i);
            label.textLength = static_cast<uint8_t>(digits.size());
            std::copy(digits.begin(), digits.end(), label.text.begin());
            record(*p, label);
        }
        graphics::replay(*p, {p->pixels, graphics::ModeWidth, graphics::ModeHeight});
        return p;
    }();
    return *picture;
}

// The picture drawn anew at a terminal's pixel size.
IndexedImage replayedAt(uint16_t width, uint16_t height) {
    IndexedImage image{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height),
                       completeGraph().shownPalette()};
    graphics::replay(completeGraph(), {image.pixels, width, height});
    return image;
}

void setBytes(benchmark::State& state, std::size_t bytes) {
    state.counters["bytes"] = static_cast<double>(bytes);
}

void encodePng(benchmark::State& state, platform::PngCompression compression) {
    const IndexedImage image = platform::fullSizeImage(completeGraph());
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = platform::encodePng(image, compression).size();
        benchmark::DoNotOptimize(bytes);
    }
    setBytes(state, bytes);
}
BENCHMARK_CAPTURE(encodePng, smallest, platform::PngCompression::Smallest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encodePng, fast, platform::PngCompression::Fast)->Unit(benchmark::kMillisecond);

// What the kitty view sends for a picture whose PNG is at hand.
void kittyPayload(benchmark::State& state) {
    const std::string png = platform::encodePng(platform::fullSizeImage(completeGraph()));
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = platform::kittyShowImage(png, 1, 80, 25).size();
        benchmark::DoNotOptimize(bytes);
    }
    setBytes(state, bytes);
}
BENCHMARK(kittyPayload)->Unit(benchmark::kMillisecond);

void encodeSixel(benchmark::State& state) {
    const IndexedImage image = replayedAt(static_cast<uint16_t>(state.range(0)), static_cast<uint16_t>(state.range(1)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = platform::encodeSixel(image).size();
        benchmark::DoNotOptimize(bytes);
    }
    setBytes(state, bytes);
}
BENCHMARK(encodeSixel)->Args({640, 480})->Args({512, 384})->Unit(benchmark::kMillisecond);

// The same framebuffer's PNG through the img2sixel command, for comparison:
// the time is the wall time of the whole process.
void img2sixelCommand(benchmark::State& state) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("ostov_bench_" + std::to_string(std::random_device{}()) + ".png");
    std::ofstream(path, std::ios::binary) << platform::encodePng(platform::fullSizeImage(completeGraph()));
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
    state.counters["wall_ms"] = benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(img2sixelCommand)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostov
