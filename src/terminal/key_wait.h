#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

#include "ansi/key_decoder.h"
#include "ansi/terminal_answers.h"
#include "console/device.h"
#include "terminal/key_source.h"

namespace ostov::terminal {

// What the key wait hands on while it waits: the job-control and window
// signals, and the moment a frame kept back must go out.
class KeyWaitEvents {
public:
    virtual ~KeyWaitEvents() = default;
    virtual void suspend() = 0;  // SIGTSTP
    virtual void resume() = 0;   // SIGCONT
    virtual void resized() = 0;  // SIGWINCH
    virtual void showOwedFrame() = 0;
};

// Whether the terminal was asked about itself when it was taken over.
enum class Questions : uint8_t { Asked, NotAsked };

// What Ctrl+Z is: a terminal's keyboard stops the program with it, as the
// terminal itself would outside raw mode; from a pipe it is a key.
enum class CtrlZ : uint8_t { IsAKey, Suspends };

// Waits for the next key: polls the keyboard and the signal pipe, decodes
// the bytes, keeps the terminal's answers (which never become keys) and the
// keys that came while an answer was awaited. SIGINT is the Break key;
// SIGTERM, SIGHUP and SIGQUIT throw ProgramStop.
class KeyWait {
public:
    KeyWait(KeySource& source, KeyWaitEvents& events, Questions questions, CtrlZ ctrlZ = CtrlZ::IsAKey);

    KeyEvent nextKey();

    // Without waiting, for work that runs long between key waits: throws
    // ProgramStop for SIGTERM, SIGHUP or SIGQUIT come meanwhile, and tells
    // whether the next key is Ctrl+Break (SIGINT, or Ctrl+C typed with no
    // key before it). The other signals and the keys are kept for nextKey,
    // which answers them in their turn.
    bool breakPending();

    // Keys already here, which will change the screen again.
    bool keysWaiting() const { return inputNext_ < inputLength_ || !earlyKeys_.empty(); }
    // The frame goes out (through the events) before the wait blocks.
    void oweFrame() { frameOwed_ = true; }
    // Whether a frame was owed; it no longer is.
    bool takeOwedFrame() { return std::exchange(frameOwed_, false); }

    // Reads until the device attributes have come or the time is up; keys
    // that come meanwhile are kept for nextKey.
    void awaitDeviceAttributes(std::chrono::milliseconds limit);
    std::optional<ansi::TerminalReport> deviceAttributes() const { return deviceAttributes_; }
    std::optional<ansi::TerminalReport> cellSize() const { return cellSize_; }
    std::optional<ansi::TerminalReport> sixelGeometry() const { return sixelGeometry_; }
    std::optional<ansi::TerminalReport> kittyGraphics() const { return kittyGraphics_; }

    // The way out: when an answer is still on its way, reads and decodes
    // until it has come or the time is up, dropping everything, then drops
    // what the keyboard still holds, so that nothing lands in the shell.
    // Signals are left alone and nothing is told: the terminal has been
    // handed back.
    void drain(std::chrono::milliseconds limit) noexcept;

private:
    // What ends a wait besides a key and the deadline.
    enum class Until : uint8_t { Key, DeviceAttributes };
    std::optional<KeyEvent> nextEvent(std::optional<WaitClock::time_point> deadline, Until until);
    std::optional<KeyEvent> answer(int signal);
    std::optional<KeyEvent> wait(std::optional<WaitClock::time_point> deadline, Watch watch);
    void readInput();
    void takeReports();
    bool answerPending() const { return questions_ == Questions::Asked && !deviceAttributes_; }

    KeySource& source_;
    KeyWaitEvents& events_;
    ansi::KeyDecoder decoder_;
    Questions questions_;
    CtrlZ ctrlZ_;
    bool frameOwed_ = false;
    std::array<uint8_t, 4096> input_{};
    std::size_t inputNext_ = 0;
    std::size_t inputLength_ = 0;
    bool inputEnded_ = false;
    std::deque<KeyEvent> earlyKeys_;
    std::deque<int> heldSignals_;  // taken by breakPending, answered by the next wait
    std::optional<ansi::TerminalReport> deviceAttributes_;
    std::optional<ansi::TerminalReport> cellSize_;
    std::optional<ansi::TerminalReport> sixelGeometry_;
    std::optional<ansi::TerminalReport> kittyGraphics_;
};

}  // namespace ostov::terminal
