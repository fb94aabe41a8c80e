/*
 * Turns keyboard bytes, caught signals and passing time into one key event at a time. nextKey
 * first gives out the keys that awaitDeviceAttributes put by, then relies on nextEvent, which
 * answers signals, feeds buffered bytes to the decoder and blocks in wait only when both have run
 * out. Reports found among the bytes are stored by takeReports and never returned as keys.
 * breakPending looks ahead without blocking and moves signals into heldSignals_, where nextEvent
 * finds them first.
 */
#include "terminal/key_wait.h"

#include <algorithm>
#include <csignal>

#include "console/program_stop.h"

namespace ostov::terminal {
namespace {

constexpr KeyEvent BreakKey{KeyKind::Break, 0};
constexpr KeyEvent EndOfInputKey{KeyKind::EndOfInput, 0};
constexpr KeyEvent CtrlZKey{KeyKind::Character, 0x1a};
constexpr uint8_t CtrlC = 0x03;

// Must name just the signals for which answer throws. breakPending answers these and then holds
// what did not throw, so any other signal listed here would be answered twice.
bool stops(int signal) { return signal == SIGTERM || signal == SIGHUP || signal == SIGQUIT; }

}  // namespace

KeyWait::KeyWait(KeySource& source, KeyWaitEvents& events, Questions questions, CtrlZ ctrlZ)
    : source_(source), events_(events), questions_(questions), ctrlZ_(ctrlZ) {}

KeyEvent KeyWait::nextKey() {
    if (!earlyKeys_.empty()) {
        const KeyEvent key = earlyKeys_.front();
        // The end of input stays: every later wait answers at once.
        if (key.kind != KeyKind::EndOfInput) earlyKeys_.pop_front();
        return key;
    }
    for (;;) {
        if (const auto key = nextEvent(std::nullopt, Until::Key)) return *key;
    }
}

bool KeyWait::breakPending() {
    // Empties the whole queue, so a SIGTERM behind a SIGINT still stops the program now.
    while (const auto signal = source_.takeSignal()) {
        if (stops(*signal)) answer(*signal);
        heldSignals_.push_back(*signal);
    }
    // The order nextKey keeps: the keys taken early, the signals, then the bytes.
    if (!earlyKeys_.empty()) return earlyKeys_.front().kind == KeyKind::Break;
    // Position does not matter: a SIGINT behind a SIGWINCH is still the next key, since answering
    // the SIGWINCH gives none.
    if (std::find(heldSignals_.begin(), heldSignals_.end(), SIGINT) != heldSignals_.end()) return true;
    if (decoder_.timeUntilDecided()) return false;  // a key or a sequence under way comes first
    // Reads only when the buffer is used up, because readInput overwrites it from the start. The
    // zero timeout keeps this from blocking.
    if (inputNext_ == inputLength_ && !inputEnded_ && source_.poll(WaitClock::duration::zero(), Watch::KeysOnly).keys) {
        readInput();
    }
    // Looks at the byte without consuming it, so nextKey still gets it. With 0x61 0x03 buffered
    // the answer is false, as another key comes first.
    return inputNext_ < inputLength_ && input_[inputNext_] == CtrlC;
}

void KeyWait::awaitDeviceAttributes(std::chrono::milliseconds limit) {
    if (!answerPending()) return;
    const auto deadline = source_.now() + limit;
    while (!deviceAttributes_ && source_.now() < deadline) {
        const auto key = nextEvent(deadline, Until::DeviceAttributes);
        if (!key) break;
        earlyKeys_.push_back(*key);
        // Once input has ended nextEvent returns at once, so going on would fill earlyKeys_ with
        // end marks until the deadline.
        if (key->kind == KeyKind::EndOfInput) break;
    }
}

void KeyWait::drain(std::chrono::milliseconds limit) noexcept {
    if (!answerPending()) return;
    try {
        const auto deadline = source_.now() + limit;
        for (;;) {
            while (inputNext_ < inputLength_ && !deviceAttributes_) {
                // The key that feed may return is dropped; only the reports matter here.
                decoder_.feed(input_[inputNext_++]);
                takeReports();
            }
            if (deviceAttributes_ || inputEnded_ || source_.now() >= deadline) break;
            wait(deadline, Watch::KeysOnly);
        }
    } catch (...) {
        // Leaving anyway.
    }
    // A separate try, so that the input is discarded even when the reading above has thrown.
    try {
        source_.discardInput();
    } catch (...) {
        // Nothing more can be done for the shell.
    }
}

std::optional<KeyEvent> KeyWait::answer(int signal) {
    switch (signal) {
        case SIGINT: return BreakKey;
        case SIGTERM: throw ProgramStop(ExitCode::Terminated);
        case SIGHUP: throw ProgramStop(ExitCode::HangUp);
        case SIGQUIT: throw ProgramStop(ExitCode::Quit);
        case SIGTSTP: events_.suspend(); break;
        case SIGCONT: events_.resume(); break;
        case SIGWINCH: events_.resized(); break;
        default: break;
    }
    return std::nullopt;
}

void KeyWait::takeReports() {
    // Runs after each fed byte. A later report of the same kind replaces the earlier one.
    while (const auto report = decoder_.takeReport()) {
        if (report->kind == ansi::TerminalReport::Kind::DeviceAttributes) deviceAttributes_ = report;
        if (report->kind == ansi::TerminalReport::Kind::CellSize) cellSize_ = report;
        if (report->kind == ansi::TerminalReport::Kind::SixelGeometry) sixelGeometry_ = report;
        if (report->kind == ansi::TerminalReport::Kind::KittyGraphics) kittyGraphics_ = report;
    }
}

// The next key, or nothing once the deadline (if any) has passed or what
// was awaited has come.
std::optional<KeyEvent> KeyWait::nextEvent(std::optional<WaitClock::time_point> deadline, Until until) {
    for (;;) {
        while (!heldSignals_.empty()) {
            const int signal = heldSignals_.front();
            // Removed before it is answered, so a signal whose answer throws is not met again.
            heldSignals_.pop_front();
            if (const auto key = answer(signal)) return key;
        }
        while (const auto signal = source_.takeSignal()) {
            if (const auto key = answer(*signal)) return key;
        }
        while (inputNext_ < inputLength_) {
            const auto key = decoder_.feed(input_[inputNext_++]);
            takeReports();
            if (key == CtrlZKey && ctrlZ_ == CtrlZ::Suspends) {
                events_.suspend();
                continue;
            }
            if (key) return key;
            if (until == Until::DeviceAttributes && deviceAttributes_) return std::nullopt;
        }
        // Looked at only after the buffered bytes are used. finish gives up what the decoder still
        // holds before the end itself is reported.
        if (inputEnded_) {
            // The end is final: every later wait answers at once.
            if (const auto key = decoder_.finish()) return key;
            return EndOfInputKey;
        }
        // Reached only with no signal and no byte left to handle, so a burst of typing is not held
        // up by a frame for each key.
        if (takeOwedFrame()) events_.showOwedFrame();
        if (deadline && source_.now() >= *deadline) return std::nullopt;
        if (const auto key = wait(deadline, Watch::KeysAndSignals)) return key;
    }
}

// Waits for input, a signal, the moment a pending sequence is decided, or
// the deadline.
std::optional<KeyEvent> KeyWait::wait(std::optional<WaitClock::time_point> deadline, Watch watch) {
    using namespace std::chrono;
    // The shorter limit wins: a sequence decided in 50 ms and a deadline 20 ms away give 20 ms.
    // With neither, left stays empty and the poll has no limit; a deadline just passed gives zero,
    // not a negative time.
    std::optional<WaitClock::duration> left;
    if (const auto undecided = decoder_.timeUntilDecided()) left = duration_cast<WaitClock::duration>(*undecided);
    if (deadline) left = std::min(left.value_or(WaitClock::duration::max()), *deadline - source_.now());
    if (left) left = std::max(*left, WaitClock::duration::zero());
    const auto start = source_.now();
    const KeySource::Ready ready = source_.poll(left, watch);
    // The decoder learns how long the wait really took. If that decides a key, it is returned
    // before the new bytes are read; they stay in the source for the next poll.
    if (const auto key = decoder_.elapse(source_.now() - start)) return key;
    if (ready.keys) readInput();
    return std::nullopt;
}

void KeyWait::readInput() {
    // Whatever was unread in input_ is lost, so callers come here only when inputNext_ has reached
    // inputLength_.
    inputNext_ = 0;
    switch (source_.read(input_, inputLength_)) {
        case ReadResult::Bytes:
        case ReadResult::Nothing: return;
        case ReadResult::Ended: inputEnded_ = true; return;
        case ReadResult::HungUp: throw ProgramStop(ExitCode::HangUp);
    }
}

}  // namespace ostov::terminal
