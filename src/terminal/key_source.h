#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

namespace ostov::terminal {

using WaitClock = std::chrono::steady_clock;

// What one read of the keyboard gave.
enum class ReadResult : uint8_t {
    Bytes,
    Nothing,  // interrupted, or nothing there after all
    Ended,    // a pipe or a file has ended: no key will ever come
    HungUp,   // the terminal has gone
};

// What the signal pipe is polled for.
enum class Watch : uint8_t { KeysAndSignals, KeysOnly };

// What the key wait waits on: the keyboard, the signals caught and a clock.
// The terminal polls the real ones; a test scripts them.
class KeySource {
public:
    struct Ready {
        bool keys = false;
        bool signal = false;
    };

    virtual ~KeySource() = default;

    virtual WaitClock::time_point now() = 0;
    // Waits until the keyboard has bytes, a signal has been caught (when
    // watched), or the timeout has passed (none: no limit).
    virtual Ready poll(std::optional<WaitClock::duration> timeout, Watch watch) = 0;
    // One read; length receives the count.
    virtual ReadResult read(std::span<uint8_t> buffer, std::size_t& length) = 0;
    // The next signal caught, without waiting.
    virtual std::optional<int> takeSignal() = 0;
    // Drops whatever the keyboard holds unread.
    virtual void discardInput() = 0;
};

}  // namespace ostov::terminal
