#include "ansi/key_decoder.h"

#include <string_view>
#include <utility>

#include "ansi/pc_scan_codes.h"
#include "console/cp866.h"
#include "console/key_codes.h"
#include "console/utf8.h"

namespace ostov::ansi {
namespace {

constexpr uint8_t Bell = 0x07;
constexpr uint8_t CarriageReturn = '\r';
constexpr uint8_t LineFeed = '\n';
constexpr uint8_t Delete = 0x7F;
constexpr uint8_t CtrlC = 0x03;
constexpr uint8_t CtrlAtScanCode = 3;  // Ctrl+@ gives 0 and the scan code of its key

constexpr uint8_t ControlSequenceIntroducer = '[';
constexpr uint8_t SingleShiftThree = 'O';
constexpr uint8_t StringTerminatorEnd = '\\';  // after Esc, ends a string
constexpr uint8_t MouseReportFinal = 'M';      // ESC [ M and three bytes: a click, as the oldest mouse mode sends it
constexpr uint8_t MouseReportLength = 3;

// Device control, operating system command, application program command:
// the strings a terminal answers with.
bool startsString(uint8_t b) { return b == 'P' || b == ']' || b == '_'; }

// Byte classes of a control sequence.
bool isParameter(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool isIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool isFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }
// '<' to '?' mark private parameters: reports, never keys.
bool isPrivateMarker(uint8_t b) { return b >= 0x3C && b <= 0x3F; }

constexpr KeyEvent character(uint8_t code) { return {KeyKind::Character, code}; }
constexpr KeyEvent extended(uint8_t scanCode) { return {KeyKind::Extended, scanCode}; }
constexpr KeyEvent BreakKey{KeyKind::Break, 0};

}  // namespace

std::optional<KeyEvent> KeyDecoder::feed(uint8_t byte) {
    const auto waiting = std::exchange(held_, std::nullopt);
    sinceLastByte_ = Duration::zero();
    return deliver(waiting, decode(byte));
}

// A key held from the last call goes before the new one, which waits in its
// place. Only a byte after an Esc makes two keys, and the Esc before it gave
// none, so no key is held then and at most one is ever held.
std::optional<KeyEvent> KeyDecoder::deliver(std::optional<KeyEvent> waiting, std::optional<KeyEvent> key) {
    if (!waiting) return key;
    held_ = key;
    return waiting;
}

std::optional<KeyEvent> KeyDecoder::decode(uint8_t byte) {
    switch (state_) {
        case State::Ground: return ground(byte);
        case State::Escape: return afterEscape(byte);
        case State::ControlSequence: return inControlSequence(byte);
        case State::LinuxFunctionKey: return inLinuxFunctionKey(byte);
        case State::MouseReport: return inMouseReport();
        case State::Utf8: return inUtf8(byte);
        case State::String: return inString(byte);
        case State::StringEscape: return inStringEscape(byte);
    }
    return std::nullopt;
}

std::optional<KeyEvent> KeyDecoder::ground(uint8_t byte) {
    // A line feed right after a carriage return is the same Enter.
    const bool foldLineFeed = afterCarriageReturn_;
    afterCarriageReturn_ = byte == CarriageReturn;
    sinceCarriageReturn_ = Duration::zero();

    if (byte == key::Escape) {
        state_ = State::Escape;
        return std::nullopt;
    }
    if (byte == LineFeed && foldLineFeed) return std::nullopt;
    if (byte == CarriageReturn || byte == LineFeed) return character(key::Enter);
    if (byte == Delete || byte == key::Backspace) return character(key::Backspace);
    if (byte == CtrlC) return BreakKey;
    if (byte == 0) return extended(CtrlAtScanCode);
    if (byte < 0x80) return character(byte);
    startUtf8(byte);
    return std::nullopt;
}

void KeyDecoder::begin(State state, uint8_t introducer) {
    state_ = state;
    introducer_ = introducer;
    pendingLength_ = 0;
    pendingTooLong_ = false;
    pendingHasIntermediate_ = false;
    parameters_ = {};
    marker_ = 0;
}

std::optional<KeyEvent> KeyDecoder::afterEscape(uint8_t byte) {
    if (byte == ControlSequenceIntroducer || byte == SingleShiftThree) {
        begin(State::ControlSequence, byte);
        return std::nullopt;
    }
    if (startsString(byte)) {
        begin(State::String, byte);
        return std::nullopt;
    }
    // The Esc key, then the byte as if on its own (another Esc pending anew).
    state_ = State::Ground;
    held_ = ground(byte);
    return character(key::Escape);
}

std::optional<KeyEvent> KeyDecoder::inControlSequence(uint8_t byte) {
    const bool nothingYet = pendingLength_ == 0 && !pendingHasIntermediate_;
    if (byte == ControlSequenceIntroducer && nothingYet) {
        // ESC [ [ starts the Linux console's F1 to F5.
        state_ = State::LinuxFunctionKey;
        return std::nullopt;
    }
    if (byte == MouseReportFinal && nothingYet && introducer_ == ControlSequenceIntroducer) {
        state_ = State::MouseReport;
        return std::nullopt;
    }
    if (isParameter(byte)) {
        if (pendingLength_ == 0 && isPrivateMarker(byte)) {
            marker_ = byte;
        } else {
            parameters_.add(byte);
        }
        keep(byte);
        return std::nullopt;
    }
    if (isIntermediate(byte)) {
        // No key has one: the sequence is read to its end and dropped.
        pendingHasIntermediate_ = true;
        return std::nullopt;
    }
    if (isFinal(byte)) return finishControlSequence(byte);
    // A control key or an Esc cuts the sequence short: it is the user's.
    return abandonAndFeed(byte);
}

std::optional<KeyEvent> KeyDecoder::finishControlSequence(uint8_t finalByte) {
    state_ = State::Ground;
    if (pendingHasIntermediate_) return std::nullopt;
    if (introducer_ == ControlSequenceIntroducer) {
        parameters_.close();
        if (const auto report = classifyAnswer(marker_, parameters_, finalByte)) keepReport(*report);
    }
    if (pendingTooLong_) return std::nullopt;
    const std::string_view parameters(reinterpret_cast<const char*>(pending_.data()), pendingLength_);
    if (!parameters.empty() && isPrivateMarker(static_cast<uint8_t>(parameters.front()))) return std::nullopt;

    // The first parameter names the key; a second one is a modifier, which
    // the PC keys here do not tell apart.
    std::string_view number = parameters.substr(0, parameters.find(';'));
    if (finalByte != '~' && number == "1") number = {};
    char name[8];
    if (number.size() + 1 > sizeof name) return std::nullopt;
    number.copy(name, number.size());
    name[number.size()] = static_cast<char>(finalByte);
    if (const auto scanCode = scanCodeOfSequence({name, number.size() + 1})) return extended(*scanCode);
    return std::nullopt;
}

std::optional<KeyEvent> KeyDecoder::inLinuxFunctionKey(uint8_t byte) {
    if (!isFinal(byte)) return abandonAndFeed(byte);
    state_ = State::Ground;
    const char name[2] = {static_cast<char>(ControlSequenceIntroducer), static_cast<char>(byte)};
    if (const auto scanCode = scanCodeOfSequence({name, 2})) return extended(*scanCode);
    return std::nullopt;
}

// Its bytes are the button and the position, any value at all.
std::optional<KeyEvent> KeyDecoder::inMouseReport() {
    if (++pendingLength_ == MouseReportLength) state_ = State::Ground;
    return std::nullopt;
}

void KeyDecoder::keepReport(TerminalReport report) {
    if (reportCount_ == reports_.size()) return;
    reports_[(reportFirst_ + reportCount_) % reports_.size()] = report;
    ++reportCount_;
}

std::optional<TerminalReport> KeyDecoder::takeReport() {
    if (reportCount_ == 0) return std::nullopt;
    const TerminalReport report = reports_[reportFirst_];
    reportFirst_ = static_cast<uint8_t>((reportFirst_ + 1) % reports_.size());
    --reportCount_;
    return report;
}

std::optional<KeyEvent> KeyDecoder::inString(uint8_t byte) {
    if (byte == key::Escape) {
        state_ = State::StringEscape;
    } else if (byte == Bell) {
        finishString();
    } else if (byte == CtrlC) {
        // No answer holds one: the user's way out works within any string.
        return abandonAndFeed(byte);
    } else {
        keep(byte);
    }
    return std::nullopt;
}

std::optional<KeyEvent> KeyDecoder::inStringEscape(uint8_t byte) {
    if (byte == StringTerminatorEnd) {
        finishString();
        return std::nullopt;
    }
    if (byte == ControlSequenceIntroducer || byte == SingleShiftThree || startsString(byte)) {
        // The string was cut short by the next sequence.
        state_ = State::Escape;
        return afterEscape(byte);
    }
    // A stray Esc within the string: it is read on.
    keep(key::Escape);
    if (byte == key::Escape) return std::nullopt;
    state_ = State::String;
    return inString(byte);
}

void KeyDecoder::finishString() {
    state_ = State::Ground;
    if (pendingTooLong_) return;
    const std::string_view text(reinterpret_cast<const char*>(pending_.data()), pendingLength_);
    if (const auto report = classifyStringAnswer(introducer_, text)) keepReport(*report);
}

void KeyDecoder::startUtf8(uint8_t lead) {
    utf8Length_ = utf8LengthOf(lead);
    if (utf8Length_ == 0) return;  // a stray byte: nothing to type
    state_ = State::Utf8;
    pendingLength_ = 0;
    keep(lead);
}

std::optional<KeyEvent> KeyDecoder::inUtf8(uint8_t byte) {
    if (!isUtf8Continuation(byte)) return abandonAndFeed(byte);
    keep(byte);
    if (pendingLength_ < utf8Length_) return std::nullopt;
    state_ = State::Ground;
    std::string_view text(reinterpret_cast<const char*>(pending_.data()), pendingLength_);
    const auto code = unicodeToCp866(takeUtf8(text));
    // Only the code page's upper half: its control-code glyphs would act as control keys.
    if (code && *code >= 0x80) return character(*code);
    return std::nullopt;
}

std::optional<KeyEvent> KeyDecoder::abandonAndFeed(uint8_t byte) {
    state_ = State::Ground;
    return ground(byte);
}

void KeyDecoder::keep(uint8_t byte) {
    if (pendingLength_ < pending_.size()) {
        pending_[pendingLength_++] = byte;
    } else {
        pendingTooLong_ = true;
    }
}

std::optional<KeyEvent> KeyDecoder::elapse(Duration time) {
    const auto waiting = std::exchange(held_, std::nullopt);
    sinceCarriageReturn_ += time;
    if (sinceCarriageReturn_ >= EscapeWait) afterCarriageReturn_ = false;
    if (state_ == State::Ground) return waiting;
    sinceLastByte_ += time;
    if (timeUntilDecided() > Duration::zero()) return waiting;
    return deliver(waiting, abandonPending());
}

std::optional<KeyEvent> KeyDecoder::finish() {
    const auto waiting = std::exchange(held_, std::nullopt);
    return deliver(waiting, abandonPending());
}

std::optional<KeyEvent> KeyDecoder::abandonPending() {
    const State decided = std::exchange(state_, State::Ground);
    if (decided == State::Escape) return character(key::Escape);
    return std::nullopt;
}

std::optional<KeyDecoder::Duration> KeyDecoder::timeUntilDecided() const {
    if (held_) return Duration::zero();
    if (state_ == State::Ground) return std::nullopt;
    const Duration wait = state_ == State::Escape ? Duration(EscapeWait) : Duration(SequenceWait);
    return wait - sinceLastByte_;
}

}  // namespace ostov::ansi
