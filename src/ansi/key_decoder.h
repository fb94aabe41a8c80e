#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "ansi/control_parameters.h"
#include "ansi/terminal_answers.h"
#include "console/device.h"

namespace ostov::ansi {

// How an Esc with a byte after it is read.
enum class EscapeRule : uint8_t {
    // A person at a terminal: Esc and a key within SequenceTimeout are Alt
    // and that key, as the terminal sends them; an Esc alone is the Esc key.
    Timed,
    // A pipe or a file, whose bytes arrive together whatever the time between
    // the keys: Esc followed by anything but the '[' or 'O' of a sequence is
    // the Esc key, then that key.
    Immediate,
};

// Turns the bytes a terminal sends into keys. It is told each byte as it
// arrives and how much time passes between bytes, and does no I/O itself.
// A byte, a passing of time or the end gives at most one key; where a byte
// makes two (Esc and the key after it), the second comes with the next call,
// and timeUntilDecided() is zero until then. The terminal's answers to
// queries are kept as reports; any other string it sends is skipped.
class KeyDecoder {
public:
    using Duration = std::chrono::nanoseconds;

    explicit KeyDecoder(EscapeRule rule = EscapeRule::Timed) : rule_(rule) {}

    // How long an Esc waits for the rest of a sequence; a sequence still
    // incomplete then is dropped, a lone Esc is the Esc key. Within a string
    // the wait starts again with every byte.
    static constexpr std::chrono::milliseconds SequenceTimeout{100};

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
        Utf8,
        StringStart,   // a string's introducer with nothing after it yet
        String,        // skipped to its terminator
        StringEscape,  // an Esc within a string: the terminator, or a new sequence
    };
    // What becomes of a UTF-8 character once complete: Alt with one has no scan code.
    enum class Utf8Fate : uint8_t { Deliver, Drop };

    std::optional<KeyEvent> decode(uint8_t byte);
    std::optional<KeyEvent> deliver(std::optional<KeyEvent> waiting, std::optional<KeyEvent> key);
    std::optional<KeyEvent> ground(uint8_t byte);
    std::optional<KeyEvent> afterEscape(uint8_t byte);
    std::optional<KeyEvent> inControlSequence(uint8_t byte);
    std::optional<KeyEvent> inLinuxFunctionKey(uint8_t byte);
    std::optional<KeyEvent> inUtf8(uint8_t byte);
    std::optional<KeyEvent> inString(uint8_t byte);
    std::optional<KeyEvent> inStringEscape(uint8_t byte);
    std::optional<KeyEvent> abandonAndFeed(uint8_t byte);
    std::optional<KeyEvent> finishControlSequence(uint8_t finalByte);
    std::optional<KeyEvent> abandonPending();
    void keepReport(TerminalReport report);
    void startUtf8(uint8_t lead, Utf8Fate fate);
    void keep(uint8_t byte);

    EscapeRule rule_;
    State state_ = State::Ground;
    std::optional<KeyEvent> held_;  // the second key of a byte that made two
    Duration sinceSequenceStart_{};
    Duration sinceCarriageReturn_{};
    bool afterCarriageReturn_ = false;
    // The bytes of the pending sequence after its introducer, or of the
    // pending UTF-8 character.
    std::array<uint8_t, 32> pending_{};
    uint8_t pendingLength_ = 0;
    bool pendingTooLong_ = false;
    bool pendingHasIntermediate_ = false;
    // Read as they stream in, so that a list longer than the pending bytes
    // is still understood.
    ControlParameters parameters_{};
    uint8_t marker_ = 0;  // the private marker, 0 when none
    uint8_t utf8Length_ = 0;
    Utf8Fate utf8Fate_ = Utf8Fate::Deliver;
    uint8_t introducer_ = 0;  // the byte after Esc that began the pending sequence or string

    std::array<TerminalReport, ReportCapacity> reports_{};
    uint8_t reportFirst_ = 0;
    uint8_t reportCount_ = 0;
};

}  // namespace ostov::ansi
