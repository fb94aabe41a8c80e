#include "terminal/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <deque>
#include <optional>
#include <string>
#include <system_error>

#include "ansi/escape_sequences.h"
#include "ansi/key_decoder.h"
#include "ansi/screen_renderer.h"
#include "ansi/terminal_size.h"
#include "console/program_stop.h"
#include "files/write_all.h"
#include "images/picture_view.h"
#include "terminal/crash_guard.h"
#include "terminal/raw_keyboard.h"
#include "terminal/signal_pipe.h"
#include "terminal/terminal_io.h"
#include "terminal/terminfo_capabilities.h"

namespace ostov::terminal {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr KeyEvent BreakKey{KeyKind::Break, 0};
constexpr KeyEvent EndOfInputKey{KeyKind::EndOfInput, 0};

// How long the first picture waits for the terminal's answers, and the way
// out for a late answer that would otherwise land in the shell.
constexpr milliseconds AnswerWaitAtPicture{500};
constexpr milliseconds AnswerWaitAtExit{200};

// Colours back to the terminal's own and the cursor visible; nothing cleared.
std::string handBackBytes() {
    std::string out;
    out += ansi::sequence::ResetAttributes;
    out += ansi::sequence::ShowCursor;
    return out;
}

struct Frame {
    Screen screen;
    ScreenPosition cursor;
};

// A terminal that has hung up fails every write and every change of its
// modes with EIO: the run ends as a hang-up, whatever touched it first (a
// SIGCONT that comes with the SIGHUP, an echo on its way out).
void stopIfHungUp(const std::system_error& failure, bool isTerminal) {
    if (isTerminal && failure.code() == std::errc::io_error) throw ProgramStop(ExitCode::HangUp);
}

}  // namespace

// Members in the order the terminal is taken over; they give it back in
// reverse.
struct Terminal::State {
    TerminalSettings settings;
    SignalPipe signals;
    RawKeyboard keyboard{settings.keyboardFd};
    CrashGuard crash{settings.keyboardFd, keyboard.savedModes(), settings.screenFd, handBackBytes()};
    ansi::ScreenRenderer renderer{settings.colours, terminalCapabilities(settings.environment.term)};
    ansi::KeyDecoder decoder{keyboard.isTerminal() ? ansi::EscapeRule::Timed : ansi::EscapeRule::Immediate};
    ansi::TerminalSize size = terminalSize(settings.screenFd);
    bool screenIsTerminal = ::isatty(settings.screenFd) == 1;
    bool noticeShown = false;
    std::optional<Frame> lastFrame;
    // A frame not yet sent because keys that will change it again are
    // already here; it goes out before the next wait.
    bool frameOwed = false;
    std::array<uint8_t, 4096> input{};
    std::size_t inputNext = 0;
    std::size_t inputLength = 0;
    bool inputEnded = false;
    // Keys that came while the terminal's answers were awaited.
    std::deque<KeyEvent> earlyKeys;

    // What the terminal told about itself.
    bool asked = false;
    std::optional<ansi::TerminalReport> deviceAttributes;
    std::optional<ansi::TerminalReport> cellSize;

    std::optional<images::PictureMode> pictureMode = settings.pictureMode;
    const graphics::Picture* picture = nullptr;
    std::optional<uint32_t> pictureShownRevision;  // of the picture the terminal shows now

    explicit State(TerminalSettings chosen) : settings(std::move(chosen)) {
        std::string start;
        start += ansi::sequence::ResetAttributes;
        start += ansi::sequence::ClearScreen;
        start += ansi::sequence::CursorHome;
        // Asked now, so that the answers come while the user reads the title.
        asked = images::shouldQuery(settings.environment);
        if (asked) {
            start += ansi::sequence::QueryCellSize;
            start += ansi::sequence::QueryDeviceAttributes;
        }
        files::writeAll(settings.screenFd, start, "write to the terminal");
    }

    ~State() {
        std::string out;
        if (picture != nullptr) out += removalBytes();
        out += handBackBytes();
        writeQuietly(settings.screenFd, out);
        if (asked && !deviceAttributes) {
            try {
                awaitDeviceAttributes(AnswerWaitAtExit);
            } catch (...) {
                // Leaving anyway.
            }
            if (keyboard.isTerminal()) ::tcflush(settings.keyboardFd, TCIFLUSH);
        }
    }

    void send(const std::string& bytes) {
        if (bytes.empty()) return;
        try {
            files::writeAll(settings.screenFd, bytes, "write to the terminal");
        } catch (const std::system_error& failure) {
            stopIfHungUp(failure, screenIsTerminal);
            throw;
        }
    }

    void retakeKeyboard() {
        try {
            keyboard.retake();
        } catch (const std::system_error& failure) {
            stopIfHungUp(failure, keyboard.isTerminal());
            throw;
        }
    }

    // --- text frames -------------------------------------------------------

    void showFrame() {
        if (picture != nullptr) {
            showPicture();
            return;
        }
        if (!size.holdsScreen()) {
            if (!noticeShown) send(renderer.renderSizeNotice(size));
            noticeShown = true;
            return;
        }
        noticeShown = false;
        if (lastFrame) send(renderer.render(lastFrame->screen, lastFrame->cursor));
    }

    void showOwedFrame() {
        frameOwed = false;
        showFrame();
    }

    // The terminal's content is gone or moved: everything again.
    void repaintWhole() {
        size = terminalSize(settings.screenFd);
        noticeShown = false;
        renderer.invalidate();
        pictureShownRevision.reset();
        showFrame();
    }

    // --- pictures ------------------------------------------------------------

    images::PictureMode decidePictureMode() {
        if (!pictureMode) {
            const auto fromEnvironment = images::modeFromEnvironment(settings.environment);
            if (!fromEnvironment && asked && !deviceAttributes) awaitDeviceAttributes(AnswerWaitAtPicture);
            pictureMode = images::choosePictureMode(settings.environment, deviceAttributes);
        }
        return *pictureMode;
    }

    images::PictureArea area() const {
        const auto answered =
            cellSize ? std::optional{images::PixelSize{cellSize->cellWidth, cellSize->cellHeight}} : std::nullopt;
        return images::viewArea(*pictureMode, {.size = size, .answeredCell = answered});
    }

    std::string removalBytes() const {
        std::string out = images::pictureRemovalBytes(*pictureMode);
        out += ansi::sequence::ResetAttributes;
        out += ansi::sequence::ClearScreen;
        out += ansi::sequence::CursorHome;
        return out;
    }

    void showPicture() {
        if (pictureShownRevision == picture->revision) return;
        std::string out;
        if (pictureShownRevision) out += images::pictureRemovalBytes(*pictureMode);
        out += ansi::sequence::ResetAttributes;
        out += ansi::sequence::ClearScreen;
        out += ansi::sequence::HideCursor;
        out += ansi::sequence::CursorHome;
        const images::PictureArea shownArea = area();
        out += images::pictureBytes(*picture, *pictureMode, shownArea, settings.colours, settings.environment);
        // Terminals differ on where an image leaves the cursor.
        ansi::sequence::appendCursorTo(out, 1, std::min<uint16_t>(shownArea.rows + 1, size.rows));
        send(out);
        pictureShownRevision = picture->revision;
    }

    void suspend() {
        std::string out;
        if (picture != nullptr) {
            out += removalBytes();
            pictureShownRevision.reset();
        }
        out += handBackBytes();
        send(out);
        keyboard.release();
        renderer.invalidate();
        signals.stopProcess();
        // SIGCONT repaints; raw again now in case the stop did not happen.
        retakeKeyboard();
    }

    // --- keys and answers ----------------------------------------------------

    std::optional<KeyEvent> answer(int signal) {
        switch (signal) {
            case SIGINT: return BreakKey;
            case SIGTERM: throw ProgramStop(ExitCode::Terminated);
            case SIGHUP: throw ProgramStop(ExitCode::HangUp);
            case SIGQUIT: throw ProgramStop(ExitCode::Quit);
            case SIGTSTP: suspend(); break;
            case SIGCONT:
                retakeKeyboard();
                repaintWhole();
                break;
            case SIGWINCH: repaintWhole(); break;
            default: break;
        }
        return std::nullopt;
    }

    void takeReports() {
        while (const auto report = decoder.takeReport()) {
            if (report->kind == ansi::TerminalReport::Kind::DeviceAttributes) deviceAttributes = report;
            if (report->kind == ansi::TerminalReport::Kind::CellSize) cellSize = report;
        }
    }

    // The next key, or nothing once the deadline (if any) has passed.
    std::optional<KeyEvent> nextEvent(std::optional<Clock::time_point> deadline) {
        for (;;) {
            while (const auto signal = signals.take()) {
                if (const auto key = answer(*signal)) return key;
            }
            while (inputNext < inputLength) {
                const auto key = decoder.feed(input[inputNext++]);
                takeReports();
                if (key) return key;
            }
            if (inputEnded) {
                // The end is final: every later wait answers at once.
                if (const auto key = decoder.finish()) return key;
                return EndOfInputKey;
            }
            if (frameOwed) showOwedFrame();
            if (deadline && Clock::now() >= *deadline) return std::nullopt;
            if (const auto key = wait(deadline)) return key;
        }
    }

    // Reads until the attributes have come or the time is up; the keys that
    // come meanwhile are kept for later.
    void awaitDeviceAttributes(milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        while (!deviceAttributes && Clock::now() < deadline) {
            const auto key = nextEvent(deadline);
            if (!key) break;
            earlyKeys.push_back(*key);
            if (key->kind == KeyKind::EndOfInput) break;
        }
    }

    // Waits for input, a signal, the moment a pending sequence is decided,
    // or the deadline.
    std::optional<KeyEvent> wait(std::optional<Clock::time_point> deadline) {
        using namespace std::chrono;
        std::array<pollfd, 2> fds{{{settings.keyboardFd, POLLIN, 0}, {signals.fd(), POLLIN, 0}}};
        std::optional<Clock::duration> left;
        if (const auto undecided = decoder.timeUntilDecided()) left = duration_cast<Clock::duration>(*undecided);
        if (deadline) left = std::min(left.value_or(Clock::duration::max()), *deadline - Clock::now());
        int timeout = -1;
        if (left) timeout = static_cast<int>(std::max<milliseconds::rep>(0, ceil<milliseconds>(*left).count()));
        const auto start = steady_clock::now();
        const int ready = ::poll(fds.data(), fds.size(), timeout);
        if (ready < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");
        if (const auto key = decoder.elapse(steady_clock::now() - start)) return key;
        if (ready > 0 && fds[0].revents != 0) readInput();
        return std::nullopt;
    }

    void readInput() {
        inputNext = 0;
        switch (readSome(settings.keyboardFd, input.data(), input.size(), inputLength)) {
            case ReadResult::Bytes:
            case ReadResult::Interrupted: return;
            case ReadResult::EndOfFile:
                // A terminal reads nothing only once it has hung up; a pipe or file has ended.
                if (keyboard.isTerminal()) throw ProgramStop(ExitCode::HangUp);
                inputEnded = true;
                return;
            case ReadResult::HungUp:
                if (keyboard.isTerminal()) throw ProgramStop(ExitCode::HangUp);
                throw std::system_error(EIO, std::generic_category(), "read from the keyboard");
        }
    }
};

Terminal::Terminal(TerminalSettings settings) : state_(std::make_unique<State>(std::move(settings))) {}

Terminal::~Terminal() = default;

void Terminal::present(const Screen& screen, ScreenPosition cursor) {
    State& s = *state_;
    s.lastFrame = Frame{screen, cursor};
    // Keys typed ahead (a paste, piped input) would make this frame stale
    // before anyone saw it. A picture is always shown: it is saved as shown.
    if (s.picture == nullptr && (s.inputNext < s.inputLength || !s.earlyKeys.empty())) {
        s.frameOwed = true;
        return;
    }
    s.showOwedFrame();
}

void Terminal::flush() {
    if (state_->frameOwed) state_->showOwedFrame();
}

KeyEvent Terminal::nextKey() {
    State& s = *state_;
    if (!s.earlyKeys.empty()) {
        const KeyEvent key = s.earlyKeys.front();
        // The end of input stays: every later wait answers at once.
        if (key.kind != KeyKind::EndOfInput) s.earlyKeys.pop_front();
        return key;
    }
    for (;;) {
        if (const auto key = s.nextEvent(std::nullopt)) return *key;
    }
}

bool Terminal::open() { return state_->decidePictureMode() != images::PictureMode::None; }

void Terminal::show(const graphics::Picture& picture) {
    State& s = *state_;
    s.picture = &picture;
    s.pictureShownRevision.reset();
    s.crash.setHandBack(s.removalBytes() + handBackBytes());
}

void Terminal::close() {
    State& s = *state_;
    if (s.picture == nullptr) return;
    std::string out = s.removalBytes();
    out += ansi::sequence::ShowCursor;
    s.picture = nullptr;
    s.pictureShownRevision.reset();
    s.crash.setHandBack(handBackBytes());
    s.renderer.invalidate();
    s.send(out);
}

}  // namespace ostov::terminal
