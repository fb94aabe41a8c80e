#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/program_stop.h"
#include "terminal/key_wait.h"

namespace ostov::terminal {
namespace {

using std::chrono::milliseconds;
using Log = std::vector<std::string>;

constexpr std::string_view DeviceAttributes = "\x1b[?62;4c";

// One thing that happens to the terminal, at a time since the wait began.
struct Happening {
    enum class Kind : uint8_t { Bytes, Signal, HangUp };
    milliseconds at;
    Kind kind;
    std::string bytes = {};
    int signal = 0;
};

Happening bytesAt(int ms, std::string_view bytes) {
    return {milliseconds(ms), Happening::Kind::Bytes, std::string(bytes)};
}
Happening signalAt(int ms, int number) { return {milliseconds(ms), Happening::Kind::Signal, {}, number}; }
Happening hangUpAt(int ms) { return {milliseconds(ms), Happening::Kind::HangUp}; }

// The keyboard, the signal pipe and the clock as a script: a poll moves the clock on to the next happening it
// watches, or by its timeout when that comes first; a poll that would never end fails the test.
class ScriptedKeys final : public KeySource {
public:
    ScriptedKeys(std::vector<Happening> script, Log& log) : script_(std::move(script)), log_(log) {}

    milliseconds elapsed() const { return std::chrono::duration_cast<milliseconds>(clock_ - WaitClock::time_point{}); }
    int pollsWatchingSignals() const { return pollsWatchingSignals_; }

    WaitClock::time_point now() override { return clock_; }

    Ready poll(std::optional<WaitClock::duration> timeout, Watch watch) override {
        if (watch == Watch::KeysAndSignals) ++pollsWatchingSignals_;
        const auto next = std::find_if(script_.begin(), script_.end(), [&](const Happening& h) {
            return watch == Watch::KeysAndSignals || h.kind != Happening::Kind::Signal;
        });
        if (next == script_.end() && !timeout) throw std::logic_error("a wait that would never end");
        const auto at = next == script_.end() ? WaitClock::time_point::max() : WaitClock::time_point{} + next->at;
        if (timeout && clock_ + *timeout < at) {
            clock_ += *timeout;
            return {};
        }
        clock_ = std::max(clock_, at);
        return {next->kind != Happening::Kind::Signal, next->kind == Happening::Kind::Signal};
    }

    ReadResult read(std::span<uint8_t> buffer, std::size_t& length) override {
        length = 0;
        const auto next = due([](const Happening& h) { return h.kind != Happening::Kind::Signal; });
        if (next == script_.end()) return ReadResult::Nothing;
        const Happening happening = *next;
        script_.erase(next);
        if (happening.kind == Happening::Kind::HangUp) return ReadResult::HungUp;
        length = std::min(buffer.size(), happening.bytes.size());
        std::memcpy(buffer.data(), happening.bytes.data(), length);
        return ReadResult::Bytes;
    }

    std::optional<int> takeSignal() override {
        const auto next = due([](const Happening& h) { return h.kind == Happening::Kind::Signal; });
        if (next == script_.end()) return std::nullopt;
        const int number = next->signal;
        script_.erase(next);
        return number;
    }

    void discardInput() override { log_.emplace_back("input discarded"); }

private:
    template <typename Which>
    std::vector<Happening>::iterator due(Which which) {
        return std::find_if(script_.begin(), script_.end(),
                            [&](const Happening& h) { return which(h) && WaitClock::time_point{} + h.at <= clock_; });
    }

    std::vector<Happening> script_;  // in the order of time
    Log& log_;
    WaitClock::time_point clock_{};
    int pollsWatchingSignals_ = 0;
};

class RecordedEvents final : public KeyWaitEvents {
public:
    explicit RecordedEvents(Log& log) : log_(log) {}
    void suspend() override { log_.emplace_back("suspend"); }
    void resume() override { log_.emplace_back("resume"); }
    void resized() override { log_.emplace_back("resized"); }
    void showOwedFrame() override { log_.emplace_back("frame"); }

private:
    Log& log_;
};

// A key wait over a script, as a person at a terminal types.
struct Fixture {
    explicit Fixture(std::vector<Happening> script, Questions questions = Questions::Asked,
                     CtrlZ ctrlZ = CtrlZ::Suspends)
        : keys(std::move(script), log), wait(keys, events, questions, ctrlZ) {}

    Log log;
    ScriptedKeys keys;
    RecordedEvents events{log};
    KeyWait wait;
};

constexpr KeyEvent character(char c) { return {KeyKind::Character, static_cast<uint8_t>(c)}; }

// How a wait for a key ends: with a key, after what the signals asked of the terminal, or with a stop.
TEST(KeyWait, SignalsAndTheKeyboardEndAWait) {
    struct Case {
        std::string_view what;
        std::vector<Happening> script;
        std::optional<KeyEvent> key;  // else the stop
        ExitCode stop;
        Log told;
    };
    const Case cases[] = {
        {"SIGINT is Ctrl+Break", {signalAt(5, SIGINT)}, KeyEvent{KeyKind::Break, 0}, {}, {}},
        {"SIGTERM", {signalAt(5, SIGTERM)}, std::nullopt, ExitCode::Terminated, {}},
        {"SIGHUP", {signalAt(5, SIGHUP)}, std::nullopt, ExitCode::HangUp, {}},
        {"SIGQUIT", {signalAt(5, SIGQUIT)}, std::nullopt, ExitCode::Quit, {}},
        {"a terminal that hangs up", {hangUpAt(5)}, std::nullopt, ExitCode::HangUp, {}},
        {"a stop and a continue, then a key",
         {signalAt(5, SIGTSTP), signalAt(10, SIGCONT), bytesAt(20, "a")},
         character('a'),
         {},
         {"suspend", "resume"}},
        {"a resize, then a key", {signalAt(5, SIGWINCH), bytesAt(20, "a")}, character('a'), {}, {"resized"}},
        {"a lone Esc, once the rest of a sequence can no longer come", {bytesAt(5, "\x1b")}, character('\x1b'), {}, {}},
        {"the answers, which are no keys",
         {bytesAt(5, "\x1b[6;16;8t"), bytesAt(6, DeviceAttributes), bytesAt(9, "b")},
         character('b'),
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(c.script);
        if (c.key) {
            EXPECT_EQ(f.wait.nextKey(), *c.key);
        } else {
            try {
                f.wait.nextKey();
                ADD_FAILURE() << "no stop";
            } catch (const ProgramStop& stop) {
                EXPECT_EQ(stop.code(), c.stop);
            }
        }
        EXPECT_EQ(f.log, c.told);
    }
}

// Work that runs long between key waits asks whether to stop: a stop signal ends it at once, Ctrl+Break
// counts only as the next key, and whatever else has come waits for the next key wait, in its turn.
TEST(KeyWait, BreakPendingStopsAtOnceAndTakesNothingElse) {
    constexpr KeyEvent Break{KeyKind::Break, 0};
    struct Case {
        std::string_view what;
        std::vector<Happening> script;
        std::size_t keysBefore;  // read before asking
        std::optional<ExitCode> stop;
        bool pending;
        std::vector<KeyEvent> keysAfter;
        Log told;  // by the waits after it
    };
    const Case cases[] = {
        {"SIGTERM", {signalAt(0, SIGTERM)}, 0, ExitCode::Terminated, false, {}, {}},
        {"SIGHUP", {signalAt(0, SIGHUP)}, 0, ExitCode::HangUp, false, {}, {}},
        {"SIGQUIT", {signalAt(0, SIGQUIT)}, 0, ExitCode::Quit, false, {}, {}},
        {"a stop behind keys typed", {bytesAt(0, "ab"), signalAt(0, SIGTERM)}, 0, ExitCode::Terminated, false, {}, {}},
        {"SIGINT", {signalAt(0, SIGINT)}, 0, {}, true, {Break}, {}},
        {"Ctrl+C typed", {bytesAt(0, "\x03")}, 0, {}, true, {Break}, {}},
        {"Ctrl+C typed after a key", {bytesAt(0, "a\x03")}, 0, {}, false, {character('a'), Break}, {}},
        {"Ctrl+C after a key the decoder holds", {bytesAt(0, "\x1bx\x03")}, 1, {}, false, {character('x'), Break}, {}},
        {"Ctrl+C still to come", {bytesAt(5, "\x03")}, 0, {}, false, {Break}, {}},
        {"a resize, then a key", {signalAt(0, SIGWINCH), bytesAt(0, "b")}, 0, {}, false, {character('b')}, {"resized"}},
        {"a stop and a continue, then SIGINT",
         {signalAt(0, SIGTSTP), signalAt(0, SIGCONT), signalAt(0, SIGINT)},
         0,
         {},
         true,
         {Break},
         {"suspend", "resume"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(c.script, Questions::NotAsked);
        for (std::size_t i = 0; i < c.keysBefore; ++i) f.wait.nextKey();
        const auto start = f.keys.elapsed();
        try {
            EXPECT_EQ(f.wait.breakPending(), c.pending);
            EXPECT_FALSE(c.stop) << "no stop";
        } catch (const ProgramStop& stop) {
            ASSERT_TRUE(c.stop);
            EXPECT_EQ(stop.code(), *c.stop);
            continue;
        }
        EXPECT_EQ(f.keys.elapsed(), start) << "it waits for nothing";
        EXPECT_EQ(f.log, Log{}) << "it answers nothing";
        std::vector<KeyEvent> keys;
        for (std::size_t i = 0; i < c.keysAfter.size(); ++i) keys.push_back(f.wait.nextKey());
        EXPECT_EQ(keys, c.keysAfter);
        EXPECT_EQ(f.log, c.told);
    }
}

// Ctrl+Z typed at a terminal suspends the program as SIGTSTP does, between the keys around it, which stay;
// from a pipe it is a key like any other.
TEST(KeyWait, CtrlZSuspendsFromATerminalAndIsAKeyFromAPipe) {
    struct Case {
        std::string_view what;
        CtrlZ ctrlZ;
        std::vector<KeyEvent> keys;
        Log told;
    };
    const Case cases[] = {
        {"a terminal", CtrlZ::Suspends, {character('1'), character('2'), character('3')}, {"suspend", "resume"}},
        {"a pipe", CtrlZ::IsAKey, {character('1'), character('2'), character('\x1a')}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f({bytesAt(5, "12\x1a"), signalAt(10, SIGCONT), bytesAt(20, "3")}, Questions::NotAsked, c.ctrlZ);
        std::vector<KeyEvent> keys;
        for (std::size_t i = 0; i < c.keys.size(); ++i) keys.push_back(f.wait.nextKey());
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(f.log, c.told);
    }
}

// The Esc waits for the rest of a sequence on the wait's clock, no longer; the answers are kept.
TEST(KeyWait, AnEscAloneIsDecidedOnTheClockAndAnswersAreKept) {
    Fixture f({bytesAt(0, "\x1b[6;16;8t\x1b[?62;4c\x1b")});
    EXPECT_EQ(f.wait.nextKey(), character('\x1b'));
    EXPECT_EQ(f.keys.elapsed(), ansi::KeyDecoder::EscapeWait);
    ASSERT_TRUE(f.wait.deviceAttributes());
    EXPECT_TRUE(f.wait.deviceAttributes()->sixel);
    ASSERT_TRUE(f.wait.cellSize());
    EXPECT_EQ(f.wait.cellSize()->cellWidth, 8);
    EXPECT_EQ(f.wait.cellSize()->cellHeight, 16);
}

// A frame kept back while keys are waiting goes out once, just before the wait would block, and not before.
TEST(KeyWait, AnOwedFrameGoesOutBeforeTheWaitBlocks) {
    Fixture f({bytesAt(0, "abc"), bytesAt(50, "d")});
    EXPECT_EQ(f.wait.nextKey(), character('a'));
    for (const char next : {'b', 'c'}) {
        ASSERT_TRUE(f.wait.keysWaiting());
        f.wait.oweFrame();
        EXPECT_EQ(f.wait.nextKey(), character(next));
        EXPECT_EQ(f.log, Log{}) << "no frame while keys are waiting";
    }
    EXPECT_FALSE(f.wait.keysWaiting());
    f.wait.oweFrame();
    EXPECT_EQ(f.wait.nextKey(), character('d'));
    EXPECT_EQ(f.log, Log{"frame"});
    EXPECT_EQ(f.keys.elapsed(), milliseconds(50));
    EXPECT_FALSE(f.wait.takeOwedFrame()) << "paid";
}

// The first picture waits for the device attributes: a resize meanwhile is answered as always, and the keys
// typed meanwhile come afterwards, in their order.
TEST(KeyWait, KeysTypedWhileTheAnswerIsAwaitedComeAfterIt) {
    Fixture f({bytesAt(10, "a"), signalAt(20, SIGWINCH), bytesAt(30, DeviceAttributes), bytesAt(40, "b")});
    f.wait.awaitDeviceAttributes(milliseconds(500));
    EXPECT_EQ(f.keys.elapsed(), milliseconds(30));
    EXPECT_TRUE(f.wait.deviceAttributes());
    EXPECT_EQ(f.log, Log{"resized"});
    EXPECT_TRUE(f.wait.keysWaiting());
    EXPECT_EQ(f.wait.nextKey(), character('a'));
    EXPECT_EQ(f.wait.nextKey(), character('b'));
}

// The way out waits for a late answer only by reading and decoding: signals and keys that come meanwhile are
// dropped, nothing is told (the terminal is the shell's again), and the input is flushed at the end.
TEST(KeyWait, TheExitDrainOnlyReads) {
    struct Case {
        std::string_view what;
        std::vector<Happening> script;
        Questions questions;
        milliseconds ends;  // on the wait's clock
        Log told;
    };
    const Case cases[] = {
        {"a resize, a continue and keys, then the late answer",
         {signalAt(10, SIGWINCH), signalAt(20, SIGCONT), bytesAt(30, "ab\x1b"), signalAt(35, SIGTSTP),
          bytesAt(50, DeviceAttributes), bytesAt(60, "c")},
         Questions::Asked,
         milliseconds(50),
         {"input discarded"}},
        {"an answer that never comes",
         {signalAt(10, SIGWINCH), bytesAt(30, "a")},
         Questions::Asked,
         milliseconds(200),
         {"input discarded"}},
        {"a terminal that hangs up meanwhile", {hangUpAt(30)}, Questions::Asked, milliseconds(30), {"input discarded"}},
        {"no question asked", {bytesAt(30, "a")}, Questions::NotAsked, milliseconds(0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(c.script, c.questions);
        f.wait.drain(milliseconds(200));
        EXPECT_EQ(f.keys.elapsed(), c.ends);
        EXPECT_EQ(f.log, c.told);
        EXPECT_EQ(f.keys.pollsWatchingSignals(), 0);
    }
}

// An answer that came with the keys needs no wait at the way out.
TEST(KeyWait, AnAnswerAlreadyHereNeedsNoDrain) {
    Fixture f({bytesAt(10, std::string(DeviceAttributes) + "a"), signalAt(20, SIGWINCH)});
    EXPECT_EQ(f.wait.nextKey(), character('a'));
    f.wait.drain(milliseconds(200));
    EXPECT_EQ(f.keys.elapsed(), milliseconds(10));
    EXPECT_EQ(f.log, Log{});
}

}  // namespace
}  // namespace ostov::terminal
