// The key decoder over raw bytes as a terminal or a pipe may send them. The
// whole stream fed at once is the reference: the same stream cut into reads
// anywhere, with pauses between the reads shorter than what is pending still
// waits (and none after a carriage return), and with the terminal's answers
// to the picture queries slipped in between keys, must decode to the same
// keys and reports.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ansi/key_decoder.h"
#include "fuzz_checks.h"

namespace ostov::ansi {
namespace {

using Duration = KeyDecoder::Duration;

constexpr uint8_t CarriageReturn = '\r';
constexpr uint16_t SixelAttribute = 4;
constexpr uint8_t SplitRuns = 4;
constexpr std::array<uint64_t, 7> DeviceClasses = {1, 4, 6, 62, 63, 64, 65};

// One thing the decoder gave: a key, or a report taken right after the byte
// that completed it, as the terminal takes them.
struct Event {
    bool isKey = true;
    KeyEvent key{};
    TerminalReport report{};
    friend bool operator==(const Event&, const Event&) = default;
};

using Log = std::vector<Event>;

std::string describe(const Log& log) {
    std::string text;
    for (const Event& e : log) {
        if (e.isKey) {
            text += " key" + std::to_string(static_cast<int>(e.key.kind)) + ":" + std::to_string(e.key.code);
        } else if (e.report.kind == TerminalReport::Kind::CellSize) {
            text += " cell" + std::to_string(e.report.cellWidth) + "x" + std::to_string(e.report.cellHeight);
        } else if (e.report.kind == TerminalReport::Kind::SixelGeometry) {
            text += " sixels" + std::to_string(e.report.sixelWidth) + "x" + std::to_string(e.report.sixelHeight);
        } else if (e.report.kind == TerminalReport::Kind::DeviceAttributes) {
            text += e.report.sixel ? " attributes+sixel" : " attributes";
        } else {
            text += e.report.kittyImages ? " kitty" : " kitty-refused";
        }
    }
    return text;
}

using fuzzing::fail;
using fuzzing::require;

void requireSameLog(const Log& got, const Log& whole, const char* how) {
    if (got == whole) return;
    fail(std::string(how) + " decodes otherwise than the whole stream\n  whole:" + describe(whole) +
         "\n  got:  " + describe(got));
}

// A decoder with what it gave so far, each thing checked as it comes.
class Decoding {
public:
    void feed(uint8_t byte) {
        note(decoder_.feed(byte));
        checkPending(Due::MayBeNow);
    }
    void elapse(Duration time) {
        note(decoder_.elapse(time));
        checkPending(Due::Later);
    }
    void finish() {
        note(decoder_.finish());
        require(!decoder_.timeUntilDecided(), "a sequence still pending after the end of input");
    }
    bool settled() const { return !decoder_.timeUntilDecided(); }
    std::optional<Duration> timeUntilDecided() const { return decoder_.timeUntilDecided(); }
    const Log& log() const { return log_; }

private:
    void note(std::optional<KeyEvent> key) {
        if (key) {
            require(key->kind != KeyKind::EndOfInput, "the decoder gave the end of input");
            // A zero would read as the first half of an extended key.
            require(key->code != 0 || key->kind == KeyKind::Break, "a key with code 0");
            log_.push_back({true, *key, {}});
        }
        while (const auto report = decoder_.takeReport()) {
            if (report->kind == TerminalReport::Kind::CellSize) {
                require(report->cellWidth >= 1 && report->cellWidth <= LargestCellWidth && report->cellHeight >= 1 &&
                            report->cellHeight <= LargestCellHeight,
                        "an implausible cell size kept");
            }
            log_.push_back({false, {}, *report});
        }
    }
    // A byte may leave a second key due at once; once time has been told, what is pending always has
    // time left. Never more than the longest wait.
    enum class Due : uint8_t { MayBeNow, Later };
    void checkPending(Due due) const {
        const auto left = decoder_.timeUntilDecided();
        const Duration least = due == Due::MayBeNow ? Duration::zero() : Duration(1);
        require(!left || (*left >= least && *left <= KeyDecoder::SequenceWait),
                [&] { return "time until decided " + std::to_string(left ? left->count() : 0) + " ns"; });
    }

    KeyDecoder decoder_;
    Log log_;
};

// Choices that follow from the input alone, so that a finding replays.
class Choices {
public:
    Choices(const uint8_t* data, std::size_t size, uint64_t salt) : state_(0xCBF29CE484222325u ^ salt) {
        for (std::size_t i = 0; i < size; ++i) state_ = (state_ ^ data[i]) * 0x100000001B3u;
    }
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    uint64_t below(uint64_t bound) { return bound == 0 ? 0 : next() % bound; }
    bool oneIn(uint64_t n) { return below(n) == 0; }

private:
    uint64_t state_;
};

// An answer the terminal may send to the picture queries, and the report it
// should leave.
struct Answer {
    std::string bytes;
    std::optional<TerminalReport> report;
};

void appendNumber(std::string& bytes, uint64_t value) { bytes += std::to_string(value); }

std::string stringBody(Choices& choices) {
    std::string body;
    for (uint64_t n = choices.below(24); n > 0; --n) body += static_cast<char>(' ' + choices.below(95));
    return body;
}

Answer makeAnswer(Choices& choices) {
    Answer answer;
    std::string& b = answer.bytes;
    switch (choices.below(7)) {
        case 0: {  // the cell size: CSI 6 ; height ; width t
            // Either side of the largest cell believed, and far past it.
            const uint64_t height = choices.oneIn(8) ? choices.below(70000) : choices.below(2 * LargestCellHeight + 2);
            const uint64_t width = choices.oneIn(8) ? choices.below(70000) : choices.below(2 * LargestCellWidth + 2);
            b = "\x1b[6;";
            appendNumber(b, height);
            b += ';';
            appendNumber(b, width);
            b += 't';
            if (width >= 1 && width <= LargestCellWidth && height >= 1 && height <= LargestCellHeight) {
                answer.report = TerminalReport{TerminalReport::Kind::CellSize, static_cast<uint16_t>(width),
                                               static_cast<uint16_t>(height)};
            }
            break;
        }
        case 1: {  // the device attributes: CSI ? class ; attribute ... c
            b = "\x1b[?";
            bool sixel = false;
            const uint64_t count = 1 + choices.below(12);
            for (uint64_t i = 0; i < count; ++i) {
                // A class of 4 is no sixel: only the attributes after it count.
                const uint64_t attribute =
                    i == 0 ? DeviceClasses[choices.below(DeviceClasses.size())] : choices.below(48);
                if (i > 0) b += ';';
                appendNumber(b, attribute);
                sixel = sixel || (i > 0 && attribute == SixelAttribute);
            }
            b += 'c';
            answer.report = TerminalReport{TerminalReport::Kind::DeviceAttributes, 0, 0, sixel};
            break;
        }
        case 2:  // an image protocol's reply: APC ... ST
            b = "\x1b_G" + stringBody(choices) + "\x1b\\";
            break;
        case 5:  // the answer to the image query, ended by ST or BEL
            b = choices.oneIn(2) ? "\x1b_Gi=31;OK" : "\x1b_Gi=31;ENOENT:refused";
            answer.report = TerminalReport{TerminalReport::Kind::KittyGraphics, 0, 0, false, b.ends_with("OK")};
            b += choices.oneIn(2) ? "\x07" : "\x1b\\";
            break;
        case 3:  // an operating system command, ended by BEL or ST
            b = "\x1b]" + stringBody(choices) + (choices.oneIn(2) ? "\x07" : "\x1b\\");
            break;
        case 4: {  // the largest sixel image: CSI ? 2 ; status ; width ; height S, status 0 for success
            const uint64_t status = choices.below(4), width = choices.below(5000), height = choices.below(5000);
            b = "\x1b[?2;";
            appendNumber(b, status);
            b += ';';
            appendNumber(b, width);
            b += ';';
            appendNumber(b, height);
            b += 'S';
            if (status == 0 && width > 0 && height > 0) {
                answer.report = TerminalReport{.kind = TerminalReport::Kind::SixelGeometry,
                                               .sixelWidth = static_cast<uint16_t>(width),
                                               .sixelHeight = static_cast<uint16_t>(height)};
            }
            break;
        }
        default:  // a device control string
            b = "\x1bP" + stringBody(choices) + "\x1b\\";
            break;
    }
    return answer;
}

// The whole stream at once, and after each byte how much had been given.
Log decodeWhole(const uint8_t* data, std::size_t size, std::vector<std::size_t>& givenAfter) {
    Decoding whole;
    for (std::size_t i = 0; i < size; ++i) {
        whole.feed(data[i]);
        givenAfter.push_back(whole.log().size());
    }
    whole.finish();
    return whole.log();
}

// Every byte a read of its own, no time between.
Log decodeByteByByte(const uint8_t* data, std::size_t size) {
    Decoding split;
    for (std::size_t i = 0; i < size; ++i) {
        split.feed(data[i]);
        split.elapse(Duration::zero());
    }
    split.finish();
    return split.log();
}

// Reads cut at chosen points, each pause shorter than what is pending still
// waits, so that no wait is decided by it: up to a second within a sequence
// or string begun, a moment after an Esc, any time when nothing is pending.
// A carriage return waits for its line feed without anything pending.
Log decodeInReads(const uint8_t* data, std::size_t size, Choices& choices) {
    Decoding split;
    constexpr uint64_t LongestIdle = 3'000'000'000;  // ns
    const uint64_t spacing = 1 + choices.below(16);
    for (std::size_t i = 0; i < size; ++i) {
        split.feed(data[i]);
        if (data[i] == CarriageReturn || !choices.oneIn(spacing)) continue;
        const auto left = split.timeUntilDecided();
        if (left && *left == Duration::zero()) continue;  // a second key due at once
        split.elapse(Duration(choices.below(left ? static_cast<uint64_t>(left->count()) : LongestIdle)));
    }
    split.finish();
    return split.log();
}

// Answers slipped in where nothing is pending and no Enter could still fold
// a line feed into itself.
void decodeWithAnswers(const uint8_t* data, std::size_t size, const Log& whole,
                       const std::vector<std::size_t>& givenAfter, Choices& choices) {
    Decoding mixed;
    Log expected;
    const uint64_t spacing = 1 + choices.below(32);
    const auto maybeAnswer = [&](std::size_t at) {
        if (!mixed.settled() || (at > 0 && data[at - 1] == CarriageReturn) || !choices.oneIn(spacing)) return;
        const Answer answer = makeAnswer(choices);
        for (const char byte : answer.bytes) mixed.feed(static_cast<uint8_t>(byte));
        if (answer.report) expected.push_back({false, {}, *answer.report});
    };
    std::size_t given = 0;
    for (std::size_t i = 0; i < size; ++i) {
        maybeAnswer(i);
        mixed.feed(data[i]);
        expected.insert(expected.end(), whole.begin() + static_cast<std::ptrdiff_t>(given),
                        whole.begin() + static_cast<std::ptrdiff_t>(givenAfter[i]));
        given = givenAfter[i];
    }
    maybeAnswer(size);
    mixed.finish();
    expected.insert(expected.end(), whole.begin() + static_cast<std::ptrdiff_t>(given), whole.end());
    requireSameLog(mixed.log(), expected, "the stream with answers slipped in");
}

}  // namespace
}  // namespace ostov::ansi

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace ostov::ansi;
    std::vector<std::size_t> givenAfter;
    givenAfter.reserve(size);
    const Log whole = decodeWhole(data, size, givenAfter);
    requireSameLog(decodeByteByByte(data, size), whole, "byte by byte");
    for (uint8_t run = 0; run < SplitRuns; ++run) {
        Choices choices(data, size, run);
        requireSameLog(decodeInReads(data, size, choices), whole, "in reads");
    }
    Choices choices(data, size, SplitRuns);
    decodeWithAnswers(data, size, whole, givenAfter, choices);
    return 0;
}
