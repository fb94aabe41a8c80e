#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "ansi/control_parameters.h"
#include "ansi/terminal_answers.h"
#include "console/device.h"

namespace ostov::ansi {

// Turns the bytes a terminal or a pipe sends into keys. It is told each byte
// as it arrives and how much time passes between bytes, and does no I/O
// itself: bytes fed with no time told between them came in one read. A byte,
// a passing of time or the end gives at most one key; where a byte makes two
// (Esc and the key after it), the second comes with the next call, and
// timeUntilDecided() is zero until then. The terminal's answers to queries
// are kept as reports; any other sequence or string it sends is dropped.
//
// Esc is the Esc key unless '[', 'O', 'P', ']' or '_' follows it within
// EscapeWait: Alt has no meaning here, so Alt with a key is Esc, then the
// key. Once a sequence or a string has begun it is read to its end, however
// slowly it comes; only SequenceWait without a byte drops it.
class KeyDecoder {
public:
    using Duration = std::chrono::nanoseconds;

    // How long an Esc waits for the byte that would begin a sequence, and a
    // carriage return for the line feed that belongs to it.
    static constexpr std::chrono::milliseconds EscapeWait{25};
    // How long a sequence, a string or a character begun waits for its next
    // byte before it is dropped.
    static constexpr std::chrono::milliseconds SequenceWait{1000};

    // Reports kept until taken; later ones are dropped while it is full.
    static constexpr uint8_t ReportCapacity = 4;

    std::optional<KeyEvent> feed(uint8_t byte);
    std::optional<KeyEvent> elapse(Duration time);

    // No byte will follow: a pending lone Esc is the Esc key.
    std::optional<KeyEvent> finish();

    // How long until a pending sequence is decided; nothing when none is.
    std::optional<Duration> timeUntilDecided() const;

    // The oldest report not yet taken.
    std::optional<TerminalReport> takeReport();

private:
    enum class State : uint8_t {
        Ground,
        Escape,
        ControlSequence,
        LinuxFunctionKey,
        MouseReport,  // the three bytes after ESC [ M
        Utf8,
        String,        // read to its terminator
        StringEscape,  // an Esc within a string: the terminator, or a new sequence
    };

    std::optional<KeyEvent> decode(uint8_t byte);
    std::optional<KeyEvent> deliver(std::optional<KeyEvent> waiting, std::optional<KeyEvent> key);
    std::optional<KeyEvent> ground(uint8_t byte);
    std::optional<KeyEvent> afterEscape(uint8_t byte);
    std::optional<KeyEvent> inControlSequence(uint8_t byte);
    std::optional<KeyEvent> inLinuxFunctionKey(uint8_t byte);
    std::optional<KeyEvent> inMouseReport();
    std::optional<KeyEvent> inUtf8(uint8_t byte);
    std::optional<KeyEvent> inString(uint8_t byte);
    std::optional<KeyEvent> inStringEscape(uint8_t byte);
    std::optional<KeyEvent> abandonAndFeed(uint8_t byte);
    std::optional<KeyEvent> finishControlSequence(uint8_t finalByte);
    void finishString();
    std::optional<KeyEvent> abandonPending();
    void begin(State state, uint8_t introducer);
    void keepReport(TerminalReport report);
    void startUtf8(uint8_t lead);
    void keep(uint8_t byte);

    State state_ = State::Ground;
    std::optional<KeyEvent> held_;  // the second key of a byte that made two
    Duration sinceLastByte_{};
    Duration sinceCarriageReturn_{};
    bool afterCarriageReturn_ = false;
    // The bytes of the pending sequence or string after its introducer, or
    // of the pending UTF-8 character.
    std::array<uint8_t, 32> pending_{};
    uint8_t pendingLength_ = 0;
    bool pendingTooLong_ = false;
    bool pendingHasIntermediate_ = false;
    // Read as they stream in, so that a list longer than the pending bytes
    // is still understood.
    ControlParameters parameters_{};
    uint8_t marker_ = 0;  // the private marker, 0 when none
    uint8_t utf8Length_ = 0;
    uint8_t introducer_ = 0;  // the byte after Esc that began the pending sequence or string

    std::array<TerminalReport, ReportCapacity> reports_{};
    uint8_t reportFirst_ = 0;
    uint8_t reportCount_ = 0;
};

}  // namespace ostov::ansi
