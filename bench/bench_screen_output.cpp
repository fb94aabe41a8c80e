#include <benchmark/benchmark.h>

#include <deque>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "driver/run_program.h"
#include "graph/graph_store.h"
#include "graphics/graphics.h"
#include "platform/screen_renderer.h"
#include "support/recorded_display.h"

namespace ostov {
namespace {

using platform::ColourMode;
using platform::ScreenRenderer;

struct Frame {
    Screen screen;
    ScreenPosition cursor;
};

// Keeps every frame the console presents; its keys come from a script.
class RecordingKeyboard final : public Device {
public:
    void type(std::string_view keys) {
        for (const char key : keys) script_.push_back({KeyKind::Character, static_cast<uint8_t>(key)});
    }
    void present(const Screen& screen, ScreenPosition cursor) override { frames.push_back({screen, cursor}); }
    KeyEvent nextKey() override {
        if (script_.empty()) return {KeyKind::EndOfInput, 0};
        const KeyEvent key = script_.front();
        script_.pop_front();
        return key;
    }

    std::vector<Frame> frames;

private:
    std::deque<KeyEvent> script_;
};

// The title screen as the program shows it, then "12" typed and echoed in
// the start menu: the title, the title with "1", the title with "12".
const std::vector<Frame>& typingOnTheTitleScreen() {
    static const std::vector<Frame> frames = [] {
        static GraphStore store;
        RecordingKeyboard keyboard;
        Console console(keyboard);
        testing::RecordedDisplay display;
        graphics::Graphics graphics(console, display);
        keyboard.type("\x1b");
        runProgram(console, graphics, store);
        keyboard.type("12\r");
        console.readNumber();
        return keyboard.frames;
    }();
    return frames;
}

void fullRepaint(benchmark::State& state, ColourMode mode) {
    const Frame& title = typingOnTheTitleScreen().front();
    std::size_t bytes = 0;
    for (auto _ : state) {
        ScreenRenderer renderer(mode);
        bytes = renderer.render(title.screen, title.cursor).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// Bytes for the frame at index next, after the terminal was shown the first
// frame and every frame from index shownFrom up to next.
void nextFrame(benchmark::State& state, ColourMode mode, std::size_t shownFrom, std::size_t next) {
    const std::vector<Frame>& frames = typingOnTheTitleScreen();
    ScreenRenderer shown(mode);
    shown.render(frames.front().screen, frames.front().cursor);
    for (std::size_t i = shownFrom; i < next; ++i) shown.render(frames[i].screen, frames[i].cursor);
    std::size_t bytes = 0;
    for (auto _ : state) {
        ScreenRenderer renderer = shown;
        bytes = renderer.render(frames[next].screen, frames[next].cursor).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The second typed character: the first one has already set its colours.
void echoedCharacter(benchmark::State& state, ColourMode mode) {
    const std::size_t last = typingOnTheTitleScreen().size() - 1;
    nextFrame(state, mode, last - 1, last);
}

// The first typed character, which changes the colours from the last cell
// of the full frame to the menu's.
void firstEchoedCharacter(benchmark::State& state, ColourMode mode) {
    const std::size_t last = typingOnTheTitleScreen().size() - 1;
    nextFrame(state, mode, last - 1, last - 1);
}

BENCHMARK_CAPTURE(fullRepaint, ansi16, ColourMode::Ansi16);
BENCHMARK_CAPTURE(fullRepaint, truecolour, ColourMode::TrueColour);
BENCHMARK_CAPTURE(echoedCharacter, ansi16, ColourMode::Ansi16);
BENCHMARK_CAPTURE(echoedCharacter, truecolour, ColourMode::TrueColour);
BENCHMARK_CAPTURE(firstEchoedCharacter, ansi16, ColourMode::Ansi16);
BENCHMARK_CAPTURE(firstEchoedCharacter, truecolour, ColourMode::TrueColour);

}  // namespace
}  // namespace ostov
