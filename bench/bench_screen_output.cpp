#include <benchmark/benchmark.h>

#include <deque>
#include <string_view>
#include <vector>

#include "ansi/screen_renderer.h"
#include "ansi/terminal_capabilities.h"
#include "console/console.h"
#include "driver/run_program.h"
#include "graph/graph.h"
#include "graphics/graphics.h"
#include "support/recorded_display.h"
#include "terminal/terminfo_capabilities.h"

namespace ostov {
namespace {

using ansi::ColourMode;
using ansi::ScreenRenderer;
using ansi::TerminalCapabilities;

// A terminal that erases in colour and scrolls regions, and one whose
// description promises neither: every cell written.
const TerminalCapabilities Xterm = terminal::terminalCapabilities("xterm-256color");
constexpr TerminalCapabilities NoErase{};

struct Output {
    ColourMode mode;
    const TerminalCapabilities& capabilities;
};

const Output Ansi16{ColourMode::Ansi16, Xterm};
const Output TrueColour{ColourMode::TrueColour, Xterm};
const Output Ansi16NoErase{ColourMode::Ansi16, NoErase};
const Output TrueColourNoErase{ColourMode::TrueColour, NoErase};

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
        RecordingKeyboard keyboard;
        Console console(keyboard);
        testing::RecordedDisplay display;
        graphics::Graphics graphics(console, display);
        keyboard.type("\x1b");
        runProgram(console, graphics);
        keyboard.type("12\r");
        console.readNumber();
        return keyboard.frames;
    }();
    return frames;
}

void fullRepaint(benchmark::State& state, const Output& output) {
    const Frame& title = typingOnTheTitleScreen().front();
    std::size_t bytes = 0;
    for (auto _ : state) {
        ScreenRenderer renderer(output.mode, output.capabilities);
        bytes = renderer.render(title.screen, title.cursor).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// Bytes for the frame at index next, after the terminal was shown the first
// frame and every frame from index shownFrom up to next.
void nextFrame(benchmark::State& state, const Output& output, std::size_t shownFrom, std::size_t next) {
    const std::vector<Frame>& frames = typingOnTheTitleScreen();
    ScreenRenderer shown(output.mode, output.capabilities);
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
void echoedCharacter(benchmark::State& state, const Output& output) {
    const std::size_t last = typingOnTheTitleScreen().size() - 1;
    nextFrame(state, output, last - 1, last);
}

// The first typed character, right after the full frame: the colours of
// the menu under the cursor are the pen's already.
void firstEchoedCharacter(benchmark::State& state, const Output& output) {
    const std::size_t last = typingOnTheTitleScreen().size() - 1;
    nextFrame(state, output, last - 1, last - 1);
}

BENCHMARK_CAPTURE(fullRepaint, ansi16, Ansi16);
BENCHMARK_CAPTURE(fullRepaint, truecolour, TrueColour);
BENCHMARK_CAPTURE(fullRepaint, ansi16_noErase, Ansi16NoErase);
BENCHMARK_CAPTURE(fullRepaint, truecolour_noErase, TrueColourNoErase);
BENCHMARK_CAPTURE(echoedCharacter, ansi16, Ansi16);
BENCHMARK_CAPTURE(echoedCharacter, truecolour, TrueColour);
BENCHMARK_CAPTURE(echoedCharacter, ansi16_noErase, Ansi16NoErase);
BENCHMARK_CAPTURE(firstEchoedCharacter, ansi16, Ansi16);
BENCHMARK_CAPTURE(firstEchoedCharacter, truecolour, TrueColour);
BENCHMARK_CAPTURE(firstEchoedCharacter, ansi16_noErase, Ansi16NoErase);

}  // namespace
}  // namespace ostov
