#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "console/device.h"

namespace ostov::platform {

// Turns the bytes a terminal sends into keys. It is told each byte as it
// arrives and how much time passes between bytes, and does no I/O itself.
// A byte or a passing of time gives at most one key.
class KeyDecoder {
public:
    using Duration = std::chrono::nanoseconds;

    // How long an Esc waits for the rest of a sequence; a sequence still
    // incomplete then is dropped, a lone Esc is the Esc key.
    static constexpr std::chrono::milliseconds SequenceTimeout{100};

    std::optional<KeyEvent> feed(uint8_t byte);
    std::optional<KeyEvent> elapse(Duration time);

    // No byte will follow: a pending lone Esc is the Esc key.
    std::optional<KeyEvent> finish();

    // How long until a pending sequence is decided; nothing when none is.
    std::optional<Duration> timeUntilDecided() const;

private:
    enum class State : uint8_t { Ground, Escape, ControlSequence, LinuxFunctionKey, Utf8 };
    // What becomes of a UTF-8 character once complete: Alt with one has no scan code.
    enum class Utf8Fate : uint8_t { Deliver, Drop };

    std::optional<KeyEvent> ground(uint8_t byte);
    std::optional<KeyEvent> afterEscape(uint8_t byte);
    std::optional<KeyEvent> inControlSequence(uint8_t byte);
    std::optional<KeyEvent> inLinuxFunctionKey(uint8_t byte);
    std::optional<KeyEvent> inUtf8(uint8_t byte);
    std::optional<KeyEvent> abandonAndFeed(uint8_t byte);
    std::optional<KeyEvent> finishControlSequence(uint8_t finalByte);
    void startUtf8(uint8_t lead, Utf8Fate fate);
    void keep(uint8_t byte);

    State state_ = State::Ground;
    Duration sinceSequenceStart_{};
    Duration sinceCarriageReturn_{};
    bool afterCarriageReturn_ = false;
    // The bytes of the pending sequence after its introducer, or of the
    // pending UTF-8 character.
    std::array<uint8_t, 32> pending_{};
    uint8_t pendingLength_ = 0;
    bool pendingTooLong_ = false;
    bool pendingHasIntermediate_ = false;
    uint8_t utf8Length_ = 0;
    Utf8Fate utf8Fate_ = Utf8Fate::Deliver;
};

}  // namespace ostov::platform
