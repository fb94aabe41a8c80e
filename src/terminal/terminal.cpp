#include "terminal/terminal.h"

#include <chrono>
#include <string>
#include <utility>

#include "ansi/escape_sequences.h"
#include "console/program_stop.h"
#include "terminal/handover.h"
#include "terminal/image_screen.h"
#include "terminal/key_wait.h"
#include "terminal/polled_keyboard.h"
#include "terminal/terminfo_capabilities.h"
#include "terminal/text_screen.h"

namespace ostov::terminal {
namespace {

using std::chrono::milliseconds;

// How long the first picture waits for the terminal's answers, and the way
// out for a late answer that would otherwise land in the shell.
constexpr milliseconds AnswerWaitAtPicture{500};
constexpr milliseconds AnswerWaitAtExit{200};

// How often the making of a picture's bytes asks whether to stop: seldom
// enough that the asking costs nothing, often enough that a stop is prompt.
constexpr milliseconds StopCheckEvery{10};

// One clear; asked now, so that the answers come while the user reads the
// title, and before the clear, which wipes whatever a terminal made of a
// question it does not know (the sixel query without its '?' reads as a
// scroll). The device attributes last: every terminal answers them, so they
// mark the end of the answers.
std::string startBytes(Questions questions) {
    std::string start;
    if (questions == Questions::Asked) {
        start += ansi::sequence::QueryKittyGraphics;
        start += ansi::sequence::QuerySixelGeometry;
        start += ansi::sequence::QueryCellSize;
        start += ansi::sequence::QueryDeviceAttributes;
    }
    start += ansi::sequence::ResetClearHome;
    return start;
}

// Where the cursor is left for the shell: below the screen where the window
// has a row there, else on its last row, so that the prompt covers no box.
std::string parkedCursor(const ansi::TerminalSize& size) {
    std::string out;
    ansi::sequence::appendCursorTo(out, 1, size.rows > ScreenHeight ? ScreenHeight + 1 : ScreenHeight);
    return out;
}

// What the terminfo entry promises, and the colours the user asks for.
ansi::TerminalCapabilities capabilitiesFor(const TerminalSettings& settings) {
    ansi::TerminalCapabilities capabilities = terminalCapabilities(settings.environment.term, settings.screenFd);
    capabilities.textColours = settings.textColours;
    return capabilities;
}

Questions questionsFor(const images::PictureEnvironment& environment) {
    return images::shouldQuery(environment) ? Questions::Asked : Questions::NotAsked;
}

}  // namespace

// The parts, each with one job; this only routes between them.
struct Terminal::State final : KeyWaitEvents {
    TerminalSettings settings;
    Questions questions = questionsFor(settings.environment);
    Handover handover{settings.keyboardFd, settings.screenFd, startBytes(questions)};
    PolledKeyboard keyboard{settings.keyboardFd, handover.keyboardIsTerminal(), handover.signals()};
    KeyWait keys{keyboard, *this, questions, handover.keyboardIsTerminal() ? CtrlZ::Suspends : CtrlZ::IsAKey};
    ansi::TerminalCapabilities capabilities = capabilitiesFor(settings);
    TextScreen text{settings.colours, capabilities, handover.windowSize()};
    ImageScreen imageScreen{settings.colours, capabilities, settings.environment, settings.pictureMode};

    explicit State(TerminalSettings chosen) : settings(std::move(chosen)) {}

    ~State() override {
        handover.handBack(imageScreen.removal() + parkedCursor(text.size()));
        keys.drain(AnswerWaitAtExit);
    }

    void showFrame() {
        // Nothing but the hand-back goes out after a stop gave the output up.
        if (handover.givenUp()) return;
        if (imageScreen.showing()) {
            handover.send(imageScreen.bytes(text.size(), keys.cellSize(), keys.sixelGeometry(), stopCheck()));
        } else {
            handover.send(text.bytes());
        }
    }

    // A picture of the largest size takes a tenth of a second to make: a stop
    // signal meanwhile, or Ctrl+Break as the next key, ends the run before
    // it goes out (as while the output takes nothing, with no "^C" written).
    StopCheck stopCheck() {
        return [this, next = WaitClock::now()]() mutable {
            const auto now = WaitClock::now();
            if (now < next) return;
            next = now + StopCheckEvery;
            if (keys.breakPending()) throw ProgramStop(ExitCode::Break);
        };
    }

    // The terminal's content is gone or moved: everything again.
    void repaintWhole() {
        text.resize(handover.windowSize());
        imageScreen.lost();
        showFrame();
    }

    void suspend() override {
        const std::string removal = imageScreen.removal();
        imageScreen.lost();
        text.invalidate();
        handover.suspend(removal);
    }

    void resume() override {
        handover.resume();
        repaintWhole();
    }

    void resized() override { repaintWhole(); }

    void showOwedFrame() override { showFrame(); }
};

Terminal::Terminal(TerminalSettings settings) : state_(std::make_unique<State>(std::move(settings))) {}

Terminal::~Terminal() = default;

void Terminal::present(const Screen& screen, ScreenPosition cursor) {
    State& s = *state_;
    s.text.keep(screen, cursor);
    s.imageScreen.keepText(screen, cursor);
    // Keys typed ahead (a paste, piped input) would make this frame stale
    // before anyone saw it. A picture is always shown: it is saved as shown.
    if (!s.imageScreen.showing() && s.keys.keysWaiting()) {
        s.keys.oweFrame();
        return;
    }
    s.keys.takeOwedFrame();
    s.showFrame();
}

void Terminal::flush() {
    if (state_->keys.takeOwedFrame()) state_->showFrame();
}

KeyEvent Terminal::nextKey() { return state_->keys.nextKey(); }

bool Terminal::breakPending() { return state_->keys.breakPending(); }

void Terminal::ringBell() { state_->handover.send(ansi::sequence::Bell); }

bool Terminal::open() {
    State& s = *state_;
    if (s.imageScreen.needsDeviceAttributes()) s.keys.awaitDeviceAttributes(AnswerWaitAtPicture);
    return s.imageScreen.decide({s.keys.kittyGraphics(), s.keys.deviceAttributes()}) != images::PictureMode::None;
}

void Terminal::show(const graphics::Drawing& drawing) {
    State& s = *state_;
    s.imageScreen.show(drawing);
    s.handover.setCrashRemoval(s.imageScreen.removal());
}

void Terminal::close() {
    State& s = *state_;
    // After a stop gave the output up, the hand-back removes the picture.
    if (!s.imageScreen.showing() || s.handover.givenUp()) return;
    const std::string out = s.imageScreen.close();
    s.handover.setCrashRemoval("");
    s.text.invalidate();
    s.handover.send(out);
}

}  // namespace ostov::terminal
