#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "console/run_failures.h"
#include "driver/terminal_run.h"
#include "files/image_files.h"
#include "graph/graph_file.h"
#include "graphics/display.h"
#include "support/scratch_directory.h"
#include "terminal/terminal.h"

// The time from a key to the last byte of the step picture it brings, as the
// program itself sees it: the real terminal (terminal::Terminal) on a
// pseudo-terminal of 200 x 60 cells of 8 x 16 pixels, the whole pass's keys
// waiting in a pipe, and between the run and the terminal a device and a
// display that note when the key wait handed a key out and when the frame
// that shows a new step had been written.

namespace ostov {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr uint8_t Vertices = MaxVertices;
constexpr uint16_t Columns = 200, Rows = 60;
constexpr uint16_t CellWidth = 8, CellHeight = 16;

void check(int result, const char* what) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), what);
}

// The complete graph on 60 vertices, weights (j * 7 + k * 13) % 50 + 1, as a graph file gives it.
GraphFile completeGraphFile() {
    GraphFile file;
    file.addGraph(Vertices);
    for (uint8_t j = 1; j < Vertices; ++j) {
        for (uint8_t k = j + 1; k <= Vertices; ++k)
            file.addEdge({j, k, static_cast<uint16_t>((j * 7 + k * 13) % 50 + 1)});
    }
    return file;
}

// The start menu, the graph's picture and a key to close it, Esc for the
// rest of the report, the tree's prompt (step 1), a key for each further
// step and for the tree, one to close it, and Esc at the continue menu.
std::string passKeys() {
    std::string keys = "\r\r \x1b\r";
    keys.append(Vertices - 1, ' ');
    keys += " \x1b";
    return keys;
}

// A pseudo-terminal window whose output a thread reads and drops, as a fast terminal would.
class Window {
public:
    Window() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        check(master_, "posix_openpt");
        check(::grantpt(master_), "grantpt");
        check(::unlockpt(master_), "unlockpt");
        slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        check(slave_, "open slave");
        termios modes{};
        check(::tcgetattr(slave_, &modes), "tcgetattr");
        ::cfmakeraw(&modes);
        check(::tcsetattr(slave_, TCSANOW, &modes), "tcsetattr");
        const winsize size{Rows, Columns, Columns * CellWidth, Rows * CellHeight};
        check(::ioctl(slave_, TIOCSWINSZ, &size), "TIOCSWINSZ");
        reader_ = std::thread([this] {
            char buffer[1 << 16];
            while (!stop_) {
                pollfd ready{master_, POLLIN, 0};
                if (::poll(&ready, 1, 20) <= 0) continue;
                if (::read(master_, buffer, sizeof buffer) <= 0) return;
            }
        });
    }
    ~Window() {
        stop_ = true;
        reader_.join();
        ::close(slave_);
        ::close(master_);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int screen() const { return slave_; }

private:
    int master_ = -1, slave_ = -1;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

// The step shown and when each step's frame had been written, after the key that asked for it.
struct StepTimes {
    std::vector<double> afterKey;  // by step, from 1; milliseconds
};

class TimedDisplay final : public graphics::Display {
public:
    explicit TimedDisplay(graphics::Display& display) : display_(display) {}
    bool open() override { return display_.open(); }
    void show(const graphics::Drawing& drawing) override {
        shown_ = &drawing;
        display_.show(drawing);
    }
    void close() override {
        shown_ = nullptr;
        display_.close();
    }
    const graphics::Drawing* shown() const { return shown_; }

private:
    graphics::Display& display_;
    const graphics::Drawing* shown_ = nullptr;
};

class TimedDevice final : public Device {
public:
    TimedDevice(Device& device, const TimedDisplay& display, StepTimes& times)
        : device_(device), display_(display), times_(times) {}

    void present(const Screen& screen, ScreenPosition cursor) override {
        device_.present(screen, cursor);
        const graphics::Drawing* shown = display_.shown();
        if (shown == nullptr || shown->growthStep == 0 || shown->revision == timedRevision_) return;
        timedRevision_ = shown->revision;
        if (times_.afterKey.size() < shown->growthStep) times_.afterKey.resize(shown->growthStep);
        times_.afterKey[shown->growthStep - 1] = Milliseconds(Clock::now() - key_).count();
    }
    KeyEvent nextKey() override {
        const KeyEvent key = device_.nextKey();
        key_ = Clock::now();
        return key;
    }
    void ringBell() override { device_.ringBell(); }

private:
    Device& device_;
    const TimedDisplay& display_;
    StepTimes& times_;
    Clock::time_point key_ = Clock::now();
    std::optional<uint32_t> timedRevision_;
};

class TimedTerminal final : public RunTerminal {
public:
    TimedTerminal(terminal::TerminalSettings settings, StepTimes& times)
        : terminal_(std::move(settings)), display_(terminal_), device_(terminal_, display_, times) {}
    Device& device() override { return device_; }
    graphics::Display& display() override { return display_; }
    void flush() override { terminal_.flush(); }

private:
    terminal::Terminal terminal_;
    TimedDisplay display_;
    TimedDevice device_;
};

struct View {
    images::PictureMode mode;
    const char* term;  // the terminal's description, for what its erases do
};

// One --steps pass on the complete graph; the times of its steps.
StepTimes timedPass(const View& view, bool savePictures) {
    Window window;
    int keys[2];
    check(::pipe2(keys, O_CLOEXEC), "pipe2");
    const std::string typed = passKeys();
    check(static_cast<int>(::write(keys[1], typed.data(), typed.size())), "write keys");

    StepTimes times;
    RunFailures failures;
    testing::ScratchDirectory directory;
    std::optional<files::ImageFiles> pictures;
    RunAdditions additions;
    additions.graphFiles.push_back(completeGraphFile());
    additions.pass.steps = true;
    if (savePictures) {
        pictures.emplace(std::move(*files::ImageFiles::open(directory.path().string(), failures)));
        additions.savePicture = [&pictures](const graphics::Drawing& drawing) { pictures->save(drawing); };
    }
    terminal::TerminalSettings settings;
    settings.keyboardFd = keys[0];
    settings.screenFd = window.screen();
    settings.colours = ansi::ColourMode::TrueColour;
    settings.environment.term = view.term;
    settings.environment.outputIsTerminal = true;
    settings.pictureMode = view.mode;
    const Outcome outcome = runInTerminal(
        [&settings, &times] { return std::make_unique<TimedTerminal>(std::move(settings), times); }, additions);
    ::close(keys[0]);
    ::close(keys[1]);
    if (outcome.code != ExitCode::Normal) throw std::runtime_error("the pass ended with " + outcome.message);
    if (times.afterKey.size() != Vertices - 1) throw std::runtime_error("not every step was shown");
    return times;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Every step's time over the iterations: the first step's median, the other
// steps' median and the slowest of them.
void keyToStep(benchmark::State& state, View view, bool savePictures) {
    std::vector<double> first, others;
    for (auto _ : state) {
        try {
            const StepTimes times = timedPass(view, savePictures);
            first.push_back(times.afterKey.front());
            others.insert(others.end(), times.afterKey.begin() + 1, times.afterKey.end());
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    state.counters["first_ms"] = median(first);
    state.counters["steps_median_ms"] = median(others);
    state.counters["steps_max_ms"] = others.empty() ? 0 : *std::max_element(others.begin(), others.end());
}

[[maybe_unused]] const bool keyToStepRegistered = [] {
    struct Named {
        const char* name;
        View view;
    };
    // Each view as the terminals that show it describe themselves: kitty's
    // entry promises no erase in colour, xterm's does, tmux's does not.
    const Named views[] = {
        {"kitty", {images::PictureMode::Kitty, "xterm-kitty"}},
        {"iterm", {images::PictureMode::Iterm, "xterm-256color"}},
        {"sixel", {images::PictureMode::Sixel, "xterm-256color"}},
        {"symbols", {images::PictureMode::Symbols, "tmux-256color"}},
    };
    for (const Named& named : views) {
        for (const bool saved : {false, true}) {
            const std::string name =
                std::string("keyToStep/complete60_") + named.name + "_200x60" + (saved ? "_saved" : "");
            benchmark::RegisterBenchmark(name.c_str(), keyToStep, named.view, saved)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
    }
    return true;
}();

}  // namespace
}  // namespace ostov
