#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "console/device.h"

namespace ostov::platform {

// What the terminal says about itself in answer to a query: never a key.
struct TerminalReport {
    enum class Kind : uint8_t {
        CellSize,          // CSI 6 ; height ; width t
        DeviceAttributes,  // CSI ? attribute ; ... c
    };

    Kind kind = Kind::CellSize;
    uint16_t cellWidth = 0;  // CellSize: pixels of one cell
    uint16_t cellHeight = 0;
    bool sixel = false;  // DeviceAttributes: attribute 4, sixel graphics, is among them

    friend constexpr bool operator==(const TerminalReport&, const TerminalReport&) = default;
};

// Turns the bytes a terminal sends into keys. It is told each byte as it
// arrives and how much time passes between bytes, and does no I/O itself.
// A byte or a passing of time gives at most one key. The terminal's answers
// to queries are kept as reports; any other string it sends is skipped.
class KeyDecoder {
public:
    using Duration = std::chrono::nanoseconds;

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

    // The numbers of a control sequence, read as they stream in so that a
    // list longer than the pending bytes is still understood.
    struct Parameters {
        static constexpr uint16_t Unreadable = UINT16_MAX;  // empty, too big, or with sub-parameters

        uint8_t marker = 0;  // the private marker, 0 when none
        uint8_t count = 0;   // parameters closed so far (saturates)
        std::array<uint16_t, 3> first{};
        bool hasFour = false;  // a parameter after the first was exactly 4
        uint16_t value = 0;
        bool valueHasDigits = false;
        bool valueUnreadable = false;

        void add(uint8_t byte);
        void close();  // the parameter being read is complete
    };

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
    void keepReport(uint8_t finalByte);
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
    Parameters parameters_{};
    uint8_t utf8Length_ = 0;
    Utf8Fate utf8Fate_ = Utf8Fate::Deliver;
    uint8_t introducer_ = 0;  // the byte after Esc that began the pending sequence or string

    std::array<TerminalReport, ReportCapacity> reports_{};
    uint8_t reportFirst_ = 0;
    uint8_t reportCount_ = 0;
};

}  // namespace ostov::platform
