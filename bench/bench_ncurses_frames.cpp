// The bytes the renderer sends for the frames of a real dialog, beside what
// the terminal library of every Unix sends for the very same frames.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ansi/escape_sequences.h"
#include "ansi/screen_renderer.h"
#include "ansi/terminal_capabilities.h"
#include "ansi/terminal_colours.h"
#include "console/console.h"
#include "console/cp866.h"
#include "driver/run_program.h"
#include "graph/graph.h"
#include "graphics/display.h"
#include "graphics/graphics.h"
#include "terminal/terminfo_capabilities.h"

// Last, and without its function-like macros (move, clear, refresh...).
#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace ostov {
namespace {

using ansi::ColourMode;
using ansi::ScreenRenderer;
using ansi::TerminalCapabilities;

constexpr uint8_t KeyEnter = 13;
constexpr uint8_t KeyEsc = 27;

// The terminal of the comparison, as the end-to-end tests run it.
constexpr const char* PeerTerminal = "xterm-256color";
const TerminalCapabilities PeerCapabilities = terminal::terminalCapabilities(PeerTerminal);

// ---- The frames of a dialog --------------------------------------------------

struct Frame {
    Screen screen;
    ScreenPosition cursor;
    bool afterPicture = false;  // the terminal was cleared for a picture since the frame before
    std::string keys;           // typed since the frame before
};

// The keyboard, the screen and the picture display of one run: keeps every
// text frame the terminal would show, in order.
class FrameRecorder final : public Device, public graphics::Display {
public:
    explicit FrameRecorder(std::string_view keys) : script_(keys.begin(), keys.end()) {}

    void present(const Screen& screen, ScreenPosition cursor) override {
        if (showing_) return;  // the picture covers it
        frames.push_back({screen, cursor, std::exchange(pictureClosed_, false), std::exchange(typed_, {})});
    }
    KeyEvent nextKey() override {
        if (script_.empty()) return {KeyKind::EndOfInput, 0};
        const char key = script_.front();
        script_.pop_front();
        typed_ += key;
        return {KeyKind::Character, static_cast<uint8_t>(key)};
    }
    bool open() override { return true; }
    void show(const graphics::Drawing&) override { showing_ = true; }
    void close() override {
        showing_ = false;
        pictureClosed_ = true;
    }

    std::size_t keysLeft() const { return script_.size(); }

    std::vector<Frame> frames;

private:
    std::deque<char> script_;
    std::string typed_;
    bool showing_ = false;
    bool pictureClosed_ = false;
};

std::vector<Frame> dialogFrames(const std::string& keys) {
    FrameRecorder recorder(keys);
    Console console(recorder);
    graphics::Graphics graphics(console, recorder);
    runProgram(console, graphics);
    if (recorder.keysLeft() != 0) throw std::logic_error("the dialog ended before its keys");
    return std::move(recorder.frames);
}

// Past both draw prompts, each picture shown and closed, out at the continue
// menu.
constexpr std::string_view PicturesAndOut = "\r \r \x1b";

// The traced pass: the triangle 1-2 (5), 1-3 (7), 2-3 (4), typed key by key.
const std::vector<Frame>& tracedPass() {
    static const std::vector<Frame> frames =
        dialogFrames("\r3\r 2\r5\r3\r7\r0\r3\r4\r0\r" + std::string(PicturesAndOut));
    return frames;
}

// The complete graph on 60 vertices, every one of its 1770 edges typed.
const std::vector<Frame>& completeSixty() {
    static const std::vector<Frame> frames = [] {
        constexpr uint32_t Vertices = 60;
        std::string keys = "\r" + std::to_string(Vertices) + "\r ";
        for (uint32_t v = 1; v < Vertices; ++v) {
            for (uint32_t w = v + 1; w <= Vertices; ++w) {
                keys += std::to_string(w) + "\r" + std::to_string((v * 37 + w * 11) % 97 + 1) + "\r";
            }
            keys += "0\r";
        }
        return dialogFrames(keys + std::string(PicturesAndOut));
    }();
    return frames;
}

// ---- Ours --------------------------------------------------------------------

std::vector<std::string> ourBytes(const std::vector<Frame>& frames, ColourMode mode) {
    ScreenRenderer renderer(mode, PeerCapabilities);
    std::vector<std::string> bytes;
    for (const Frame& frame : frames) {
        if (frame.afterPicture) renderer.invalidate();
        bytes.push_back(renderer.render(frame.screen, frame.cursor));
    }
    return bytes;
}

// The 16-colour bytes with each colour change as long as its 24-bit form:
// what the true-colour frame may take at most.
std::size_t trueColourBound(std::string_view ansi) {
    // An ANSI colour number and a palette entry name each other the same way.
    constexpr std::array<uint8_t, 8> Swap = {0, 4, 2, 6, 1, 5, 3, 7};
    std::size_t bound = ansi.size();
    std::optional<uint8_t> attr;
    for (std::size_t at = ansi.find("\x1b["); at != std::string_view::npos; at = ansi.find("\x1b[", at + 1)) {
        const std::size_t end = ansi.find_first_of("ABCDGHJKXm", at + 2);
        if (end == std::string_view::npos || ansi[end] != 'm') continue;
        const std::optional<uint8_t> from = attr;
        std::string_view parameters = ansi.substr(at + 2, end - at - 2);
        uint8_t next = attr.value_or(0);
        std::optional<uint8_t> reset;
        while (!parameters.empty()) {
            const std::size_t cut = std::min(parameters.find(';'), parameters.size());
            const int value = std::atoi(std::string(parameters.substr(0, cut)).c_str());
            parameters.remove_prefix(std::min(cut + 1, parameters.size()));
            if (value == ansi::sequence::sgr::Reset) reset = 0;
            if (value >= 30 && value <= 37) next = (next & 0xF0) | Swap[value - 30];
            if (value >= 90 && value <= 97) next = (next & 0xF0) | (Swap[value - 90] + 8);
            if (value >= 40 && value <= 47) next = (next & 0x8F) | (Swap[value - 40] << 4);
            if (value == ansi::sequence::sgr::Blink) next |= 0x80;
            if (value == ansi::sequence::sgr::NoBlink) next &= 0x7F;
        }
        attr = next;
        std::string trueColour;
        ansi::appendAttributeChange(trueColour, ColourMode::TrueColour, reset ? std::nullopt : from, next);
        bound += trueColour.size() - (end + 1 - at);
    }
    return bound;
}

// ---- The peer ----------------------------------------------------------------

// The library on the write end of a pipe, in a UTF-8 locale, one colour pair
// for each attribute; each frame writes every cell and refreshes. Its blank
// stays in the terminal's own colours: with the program's light grey on
// black as the window's background it sends more.
class Peer {
public:
    Peer() {
        if (::pipe2(pipe_.data(), O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        ::fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
        std::setlocale(LC_ALL, "C.UTF-8");
        ::setenv("LINES", std::to_string(ScreenHeight).c_str(), 1);
        ::setenv("COLUMNS", std::to_string(ScreenWidth).c_str(), 1);
        output_ = ::fdopen(pipe_[1], "w");
        input_ = std::fopen("/dev/null", "r");
        screen_ = ::newterm(PeerTerminal, output_, input_);
        if (screen_ == nullptr) throw std::runtime_error("newterm");
        ::set_term(screen_);
        ::start_color();
        ::wrefresh(stdscr);
        drain();  // taking the terminal over is no frame
    }
    ~Peer() {
        ::endwin();
        ::delscreen(screen_);
        std::fclose(output_);
        std::fclose(input_);
        ::close(pipe_[0]);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // The bytes of one frame; whole: the terminal was cleared, as for ours.
    std::size_t frame(const Frame& frame, bool whole) {
        if (whole) ::clearok(curscr, TRUE);
        for (uint8_t row = 1; row <= ScreenHeight; ++row) {
            for (uint8_t column = 1; column <= ScreenWidth; ++column) {
                const Cell cell = frame.screen.cellAt(column, row);
                const wchar_t text[] = {static_cast<wchar_t>(cp866ToUnicode(cell.ch)), L'\0'};
                cchar_t wide{};
                const attr_t blink = attributeBlinks(cell.attr) ? A_BLINK : A_NORMAL;
                ::setcchar(&wide, text, blink, pairOf(cell.attr), nullptr);
                // The last cell cannot advance the cursor: an error, but written.
                ::mvwadd_wch(stdscr, row - 1, column - 1, &wide);
            }
        }
        ::wmove(stdscr, frame.cursor.y - 1, frame.cursor.x - 1);
        ::wrefresh(stdscr);
        return drain();
    }

private:
    short pairOf(uint8_t attr) {
        const uint8_t colours = attr & 0x7F;
        if (pairs_[colours] == 0) {
            static constexpr std::array<short, 8> Colour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                            COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
            const uint8_t foreground = attributeForeground(attr);
            pairs_[colours] = ++pairCount_;
            ::init_pair(pairCount_, static_cast<short>(Colour[foreground & 7] + (foreground & 8)),
                        Colour[attributeBackground(attr)]);
        }
        return pairs_[colours];
    }

    std::size_t drain() {
        std::size_t total = 0;
        std::array<char, 65536> buffer;
        for (;;) {
            const ssize_t got = ::read(pipe_[0], buffer.data(), buffer.size());
            if (got <= 0) return total;
            total += static_cast<std::size_t>(got);
        }
    }

    std::array<int, 2> pipe_{};
    FILE* output_ = nullptr;
    FILE* input_ = nullptr;
    SCREEN* screen_ = nullptr;
    std::array<short, 128> pairs_{};
    short pairCount_ = 0;
};

std::vector<std::size_t> peerBytes(const std::vector<Frame>& frames) {
    Peer peer;
    std::vector<std::size_t> bytes;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        bytes.push_back(peer.frame(frames[i], i == 0 || frames[i].afterPicture));
    }
    return bytes;
}

// ---- Figures -------------------------------------------------------------------

struct Figures {
    std::vector<std::string> ours;
    std::vector<std::string> oursTrueColour;
    std::vector<std::size_t> peer;
};

const Figures& figuresOf(const std::vector<Frame>& (*frames)()) {
    static std::vector<std::pair<const std::vector<Frame>& (*)(), Figures>> known;
    for (const auto& [of, figures] : known) {
        if (of == frames) return figures;
    }
    known.push_back(
        {frames,
         {ourBytes(frames(), ColourMode::Ansi16), ourBytes(frames(), ColourMode::TrueColour), peerBytes(frames())}});
    return known.back().second;
}

void setCounters(benchmark::State& state, std::size_t ours, std::size_t peer, std::size_t trueColour,
                 std::size_t bound) {
    state.counters["ours"] = static_cast<double>(ours);
    state.counters["ncurses"] = static_cast<double>(peer);
    state.counters["ratio"] = peer == 0 ? (ours == 0 ? 1.0 : 99.0) : static_cast<double>(ours) / peer;
    state.counters["ours24"] = static_cast<double>(trueColour);
    state.counters["bound24"] = static_cast<double>(bound);
}

std::string shownKeys(std::string_view keys) {
    std::string out;
    for (const char key : keys) {
        if (!out.empty()) out += ' ';
        if (key == KeyEnter) {
            out += "Enter";
        } else if (key == KeyEsc) {
            out += "Esc";
        } else if (key == ' ') {
            out += "Space";
        } else {
            out += key;
        }
    }
    return out.empty() ? "(first)" : out;
}

// One frame of the traced pass; the time is our renderer's for it.
void tracedFrame(benchmark::State& state, std::size_t index) {
    const std::vector<Frame>& frames = tracedPass();
    const Figures& figures = figuresOf(tracedPass);
    ScreenRenderer shown(ColourMode::Ansi16, PeerCapabilities);
    for (std::size_t i = 0; i < index; ++i) {
        if (frames[i].afterPicture) shown.invalidate();
        shown.render(frames[i].screen, frames[i].cursor);
    }
    if (frames[index].afterPicture) shown.invalidate();
    for (auto _ : state) {
        ScreenRenderer renderer = shown;
        const std::string bytes = renderer.render(frames[index].screen, frames[index].cursor);
        benchmark::DoNotOptimize(bytes.data());
    }
    const std::string& ours = figures.ours[index];
    setCounters(state, ours.size(), figures.peer[index], figures.oursTrueColour[index].size(), trueColourBound(ours));
    state.SetLabel((frames[index].afterPicture ? "after the picture, " : "") + shownKeys(frames[index].keys));
}

// A whole dialog; the time is our renderer's for all its frames.
void wholeDialog(benchmark::State& state, const std::vector<Frame>& (*dialog)()) {
    const std::vector<Frame>& frames = dialog();
    const Figures& figures = figuresOf(dialog);
    for (auto _ : state) {
        std::size_t total = 0;
        ScreenRenderer renderer(ColourMode::Ansi16, PeerCapabilities);
        for (const Frame& frame : frames) {
            if (frame.afterPicture) renderer.invalidate();
            total += renderer.render(frame.screen, frame.cursor).size();
        }
        benchmark::DoNotOptimize(total);
    }
    std::size_t ours = 0, peer = 0, trueColour = 0, bound = 0;
    std::size_t framesAbovePeer = 0, framesAboveBound = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ours += figures.ours[i].size();
        peer += figures.peer[i];
        trueColour += figures.oursTrueColour[i].size();
        const std::size_t frameBound = trueColourBound(figures.ours[i]);
        bound += frameBound;
        framesAbovePeer += figures.ours[i].size() > figures.peer[i];
        framesAboveBound += figures.oursTrueColour[i].size() > frameBound;
    }
    setCounters(state, ours, peer, trueColour, bound);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["above"] = static_cast<double>(framesAbovePeer);
    state.counters["above24"] = static_cast<double>(framesAboveBound);
}

const bool registered = [] {
    for (std::size_t i = 0; i < tracedPass().size(); ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "ncursesFrames/traced/%02zu", i);
        benchmark::RegisterBenchmark(name, tracedFrame, i);
    }
    benchmark::RegisterBenchmark("ncursesFrames/traced/total", wholeDialog, tracedPass);
    benchmark::RegisterBenchmark("ncursesFrames/complete60/total", wholeDialog, completeSixty)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace ostov
