/*
 * Runs the text console on a real terminal. The caller hands over frames with present and blocks
 * in nextKey, which serves signals, buffered bytes, the end of input and the decoder's timeouts in
 * turn until one of them yields a key. All of it shares one State, whose lifetime is the time the
 * terminal is held. A resize or a continue is therefore repainted only while nextKey runs, from
 * the last frame presented.
 */
#include "platform/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "console/program_stop.h"
#include "platform/escape_sequences.h"
#include "platform/key_decoder.h"
#include "platform/raw_keyboard.h"
#include "platform/screen_renderer.h"
#include "platform/signal_pipe.h"
#include "platform/terminal_io.h"
#include "platform/terminal_size.h"

namespace ostov::platform {
namespace {

constexpr int KeyboardFd = STDIN_FILENO;
constexpr int ScreenFd = STDOUT_FILENO;

constexpr KeyEvent BreakKey{KeyKind::Break, 0};
constexpr KeyEvent EndOfInputKey{KeyKind::EndOfInput, 0};

// Colours back to the terminal's own and the cursor visible; nothing cleared.
std::string handBackBytes() {
    std::string out;
    out += sequence::ResetAttributes;
    out += sequence::ShowCursor;
    return out;
}

struct Frame {
    Screen screen;
    ScreenPosition cursor;
};

}  // namespace

// Members in the order the terminal is taken over; they give it back in
// reverse.
struct Terminal::State {
    SignalPipe signals;
    RawKeyboard keyboard{KeyboardFd};
    ScreenRenderer renderer{colourModeFor(std::getenv("COLORTERM"))};
    KeyDecoder decoder;
    TerminalSize size = terminalSize(ScreenFd);
    // Keeps the notice from being sent again for each frame presented while the terminal stays too
    // small.
    bool noticeShown = false;
    // Kept so that a repaint needs no help from the caller; empty until the first present.
    std::optional<Frame> lastFrame;
    std::array<uint8_t, 4096> input{};
    std::size_t inputNext = 0;
    std::size_t inputLength = 0;
    bool inputEnded = false;

    State() {
        std::string start;
        start += sequence::ResetAttributes;
        start += sequence::ClearScreen;
        start += sequence::CursorHome;
        writeAll(ScreenFd, start);
    }

    // The body of a destructor runs before the members are destroyed, so these bytes go out before
    // the keyboard is given back.
    ~State() { writeQuietly(ScreenFd, handBackBytes()); }

    void send(const std::string& bytes) {
        if (!bytes.empty()) writeAll(ScreenFd, bytes);
    }

    void showFrame() {
        if (!size.holdsScreen()) {
            if (!noticeShown) send(renderer.renderSizeNotice(size));
            noticeShown = true;
            return;
        }
        noticeShown = false;
        if (lastFrame) send(renderer.render(lastFrame->screen, lastFrame->cursor));
    }

    // The terminal's content is gone or moved: everything again.
    void repaintWhole() {
        size = terminalSize(ScreenFd);
        noticeShown = false;
        renderer.invalidate();
        showFrame();
    }

    // The order matters: colours, cursor and keyboard are handed back before the process stops, so
    // that the shell finds a usable terminal.
    void suspend() {
        send(handBackBytes());
        keyboard.release();
        renderer.invalidate();
        signals.stopProcess();
        // SIGCONT repaints; raw again now in case the stop did not happen.
        keyboard.retake();
    }

    // Only SIGINT becomes a key. The ending signals leave as exceptions, so that unwinding can
    // destroy the State and give the terminal back.
    std::optional<KeyEvent> answer(int signal) {
        switch (signal) {
            case SIGINT: return BreakKey;
            case SIGTERM: throw ProgramStop(ExitCode::Terminated);
            case SIGHUP: throw ProgramStop(ExitCode::HangUp);
            case SIGQUIT: throw ProgramStop(ExitCode::Quit);
            case SIGTSTP: suspend(); break;
            case SIGCONT:
                // The shell may have changed the keyboard's mode during the stop, so it is taken
                // again before painting.
                keyboard.retake();
                repaintWhole();
                break;
            case SIGWINCH: repaintWhole(); break;
            default: break;
        }
        return std::nullopt;
    }

    // Waits for input, a signal, or the moment a pending sequence is decided.
    std::optional<KeyEvent> wait() {
        using namespace std::chrono;
        std::array<pollfd, 2> fds{{{KeyboardFd, POLLIN, 0}, {signals.fd(), POLLIN, 0}}};
        // A negative timeout makes poll wait without limit, right when no sequence is pending.
        int timeout = -1;
        if (const auto left = decoder.timeUntilDecided()) {
            // Rounded up, so 0.4 ms left waits 1 ms; rounded down it would be 0 and the loop would
            // spin until the time had passed. The lower bound of 0 keeps a negative rest from
            // meaning an endless wait.
            timeout = static_cast<int>(std::max<milliseconds::rep>(0, ceil<milliseconds>(*left).count()));
        }
        const auto start = steady_clock::now();
        const int ready = ::poll(fds.data(), fds.size(), timeout);
        // An interrupted wait is no failure: the time is still counted, and nextKey then looks for
        // the signal.
        if (ready < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");
        // The time passed before the new bytes, so it is told to the decoder first. If that gives
        // a key, the input stays unread and the next poll reports it again.
        if (const auto key = decoder.elapse(steady_clock::now() - start)) return key;
        // Any event counts, not just POLLIN, so that a hang-up or an error is met by reading. The
        // signal pipe needs nothing here, since waking up is enough for nextKey to take the
        // signal.
        if (ready > 0 && fds[0].revents != 0) readInput();
        return std::nullopt;
    }

    void readInput() {
        // Nothing is lost by starting over: nextKey waits only after it has used up the buffer.
        inputNext = 0;
        switch (readSome(KeyboardFd, input.data(), input.size(), inputLength)) {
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

Terminal::Terminal() : state_(std::make_unique<State>()) {}

Terminal::~Terminal() = default;

void Terminal::present(const Screen& screen, ScreenPosition cursor) {
    state_->lastFrame = Frame{screen, cursor};
    state_->showFrame();
}

// One byte may complete a key while more are buffered, so the rest stay for later calls: three
// letters read at once are returned by three calls. Signals are taken before buffered bytes, so a
// break does not wait behind typed text.
KeyEvent Terminal::nextKey() {
    State& s = *state_;
    for (;;) {
        while (const auto signal = s.signals.take()) {
            if (const auto key = s.answer(*signal)) return *key;
        }
        while (s.inputNext < s.inputLength) {
            if (const auto key = s.decoder.feed(s.input[s.inputNext++])) return *key;
        }
        if (s.inputEnded) {
            // The end is final: every later wait answers at once.
            if (const auto key = s.decoder.finish()) return *key;
            return EndOfInputKey;
        }
        if (const auto key = s.wait()) return *key;
    }
}

}  // namespace ostov::platform
