/*
 * Drives KeyDecoder with scripted bytes and pauses and compares what comes out: keys, terminal
 * reports and the time left before pending input is decided. The common path is run(), which feeds
 * a step's bytes one at a time and then lets its pause elapse; other helpers add the end of input
 * or the queued reports. The byte, end and report tables replay their inputs cut in two at every
 * place, so a result may not depend on how bytes are grouped. The timing table and the single
 * tests pin the limits themselves, 25 ms and 1000 ms. The last test calls the answer classifier
 * without a decoder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ansi/key_decoder.h"
#include "ansi/terminal_answers.h"

namespace ostov {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyEvent; elsewhere a failure would print raw bytes. The code is written as a number because
// many are control codes, so Enter reads "Character 13".
static void PrintTo(const KeyEvent& key, std::ostream* out) {
    // Indexed by the numeric value of the kind, so the order must match the enumerators. A kind
    // added without a name here would read past the array.
    static constexpr const char* Kinds[] = {"Character", "Extended", "Break", "EndOfInput"};
    *out << Kinds[static_cast<int>(key.kind)] << ' ' << static_cast<int>(key.code);
}

namespace ansi {

// Sits in the inner namespace because TerminalReport does, for the same lookup. Each branch prints
// just the fields its kind uses; the last one takes whatever is left, so a new kind without its
// own branch would print as KittyGraphics.
static void PrintTo(const TerminalReport& report, std::ostream* out) {
    if (report.kind == TerminalReport::Kind::CellSize) {
        *out << "CellSize " << report.cellWidth << 'x' << report.cellHeight;
    } else if (report.kind == TerminalReport::Kind::SixelGeometry) {
        *out << "SixelGeometry " << report.sixelWidth << 'x' << report.sixelHeight;
    } else if (report.kind == TerminalReport::Kind::DeviceAttributes) {
        *out << "DeviceAttributes" << (report.sixel ? " sixel" : "");
    } else {
        *out << "KittyGraphics" << (report.kittyImages ? " OK" : " refused");
    }
}

}  // namespace ansi
}  // namespace ostov

namespace ostov::ansi {
namespace {

using namespace std::chrono_literals;
using Keys = std::vector<KeyEvent>;

constexpr KeyEvent ch(uint8_t code) { return {KeyKind::Character, code}; }
// The kind keeps the two code ranges apart: ext(72) is the Up arrow, while ch(72) is the letter H.
constexpr KeyEvent ext(uint8_t scanCode) { return {KeyKind::Extended, scanCode}; }
constexpr KeyEvent Break{KeyKind::Break, 0};
constexpr KeyEvent Esc = ch(27);
constexpr KeyEvent Enter = ch(13);
constexpr KeyEvent Up = ext(72), Down = ext(80), Left = ext(75), Right = ext(77), Home = ext(71), End = ext(79);
constexpr KeyEvent F1 = ext(59), F5 = ext(63);

// Bytes that arrive together, then the time that passes before the next.
struct Step {
    // A view, not a copy: the text must outlive the step. An empty one is allowed and lets time
    // pass with no input.
    std::string_view bytes;
    // Even at zero the pause is passed to elapse(), which hands over a key that is already due.
    std::chrono::milliseconds pause = 0ms;
};

// Takes the decoder by reference so that a test can prepare a state, look at it and run further
// steps on it. Keys still undecided after the last pause stay in the decoder and are missing from
// the result.
Keys run(KeyDecoder& decoder, const std::vector<Step>& steps) {
    Keys keys;
    for (const Step& step : steps) {
        for (const char byte : step.bytes) {
            // One call yields one key at most, though a byte can settle two. In Esc, Enter the
            // second byte returns Esc, and Enter has to come from a later call.
            if (const auto key = decoder.feed(static_cast<uint8_t>(byte))) keys.push_back(*key);
        }
        // Called once per step, after its last byte. It collects the second key of that byte, or
        // an Esc whose wait ran out: two Esc bytes and 25 ms give the first from feed() and the
        // second from here.
        if (const auto key = decoder.elapse(step.pause)) keys.push_back(*key);
    }
    return keys;
}

// No time passes and the input is not ended, so an Esc left pending by the last byte would not
// show up in the result.
Keys decode(std::string_view bytes) {
    KeyDecoder decoder;
    return run(decoder, {{bytes}});
}

// Must stay below 25 ms, the point at which a pending Esc turns into a key.
constexpr auto ShortPause = 20ms;  // under the wait of an Esc
// Must lie above 25 ms, to prove that a begun sequence has the longer wait, and below 1000 ms, at
// which it is dropped.
constexpr auto LongPause = 900ms;  // under the wait of a sequence begun

// The places to cut the bytes in two, each with the pause between the parts
// that must not change what they mean: a short one anywhere, a long one
// except right after an Esc or a carriage return, which wait briefly.
std::vector<std::pair<std::size_t, std::chrono::milliseconds>> splits(std::string_view bytes) {
    std::vector<std::pair<std::size_t, std::chrono::milliseconds>> cuts;
    // Starts at 1 and stops before the size, so both parts hold at least one byte; input of one
    // byte or none gives no cuts. The bytes Esc [ A give three: after 1 byte with 20 ms, and after
    // 2 bytes with 20 ms and with 900 ms.
    for (std::size_t at = 1; at < bytes.size(); ++at) {
        cuts.emplace_back(at, ShortPause);
        // The byte before the cut decides what is pending. After 900 ms an Esc would have become a
        // key of its own, and a line feed after a carriage return a second Enter, so the keys
        // would rightly differ.
        if (bytes[at - 1] != '\x1b' && bytes[at - 1] != '\r') cuts.emplace_back(at, LongPause);
    }
    return cuts;
}

// Both parts are views into the caller's bytes. The second has no pause, so the cut is the one
// difference from an uncut run.
std::vector<Step> splitAt(std::string_view bytes, std::size_t at, std::chrono::milliseconds pause) {
    return {{bytes.substr(0, at), pause}, {bytes.substr(at)}};
}

struct BytesCase {
    // Becomes part of the test's name, so it must be unique in its table and made of letters and
    // digits.
    const char* name;
    // A view made from a plain literal ends at its first zero byte, so the Ctrl-@ case gives its
    // length. Some literals are broken in two because a hex escape swallows every hex digit after
    // it: "\x1b1" would be one escape, not Esc and 1.
    std::string_view bytes;
    // The complete result in order, so a dropped sequence shows as an absence. The second mouse
    // report, for example, has #, 0xFF and Esc as its three data bytes; that Esc must not appear
    // as a key, and the sequence after it must still be recognised.
    Keys keys;
};

// The cases fix how different bytes fold together: carriage return then line feed is one Enter,
// but line feed then carriage return is two, and Esc [ 1 ; 5 A is plain Up because the modifier is
// discarded.
class KeyDecoderBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(KeyDecoderBytes, GiveTheseKeys) { EXPECT_EQ(decode(GetParam().bytes), GetParam().keys); }

TEST_P(KeyDecoderBytes, GiveTheSameKeysSplitAnywhere) {
    const std::string_view bytes = GetParam().bytes;
    for (const auto& [at, pause] : splits(bytes)) {
        // A new decoder for each cut, so that nothing left over from one run can hide or cause a
        // difference in the next.
        KeyDecoder decoder;
        EXPECT_EQ(run(decoder, splitAt(bytes, at, pause)), GetParam().keys)
            << "split after " << at << " bytes by " << pause.count() << " ms";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, KeyDecoderBytes, ::testing::Values(
    BytesCase{"Printable", "a1 ~", {ch('a'), ch('1'), ch(' '), ch('~')}},
    BytesCase{"EnterForms", "\r|\n|\r\n|\n\r", {Enter, ch('|'), Enter, ch('|'), Enter, ch('|'), Enter, Enter}},
    BytesCase{"TwoCrLfAreTwoEnters", "\r\n\r\n", {Enter, Enter}},
    BytesCase{"BackspaceForms", "\x7f\x08", {ch(8), ch(8)}},
    BytesCase{"TabAndCtrlLetters", "\t\x01\x1a\x13", {ch(9), ch(1), ch(26), ch(19)}},
    BytesCase{"CtrlCIsBreak", "\x03", {Break}},
    BytesCase{"CtrlAtIsExtended", std::string_view("\0", 1), {ext(3)}},
    BytesCase{"ArrowsBothIntroducers", "\x1b[A\x1bOA\x1b[B\x1bOB\x1b[C\x1b[D", {Up, Up, Down, Down, Right, Left}},
    BytesCase{"HomeEndVariants", "\x1b[H\x1bOH\x1b[1~\x1b[7~\x1b[F\x1bOF\x1b[4~\x1b[8~",
              {Home, Home, Home, Home, End, End, End, End}},
    BytesCase{"EditingKeys", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {ext(73), ext(81), ext(82), ext(83)}},
    BytesCase{"FunctionKeysF1ToF4",
              "\x1bOP\x1b[11~\x1b[[A\x1bOQ\x1b[12~\x1b[[B\x1bOR\x1b[13~\x1b[[C\x1bOS\x1b[14~\x1b[[D",
              {F1, F1, F1, ext(60), ext(60), ext(60), ext(61), ext(61), ext(61), ext(62), ext(62), ext(62)}},
    BytesCase{"FunctionKeysF5ToF12", "\x1b[15~\x1b[[E\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
              {F5, F5, ext(64), ext(65), ext(66), ext(67), ext(68), ext(133), ext(134)}},
    BytesCase{"ModifiersFoldToTheKey", "\x1b[1;5A\x1b[1;2P\x1b[3;5~", {Up, F1, ext(83)}},
    // Alt has no meaning: Alt with a key is Esc, then the key, at once.
    BytesCase{"EscBeforeAKeyIsEscThenTheKey", "\x1bq\x1b" "1\x1b-\x1b\r\x1b\x7f\x1b\x03\x1bЖ\x1bX\x1b^",
              {Esc, ch('q'), Esc, ch('1'), Esc, ch('-'), Esc, Enter, Esc, ch(8), Esc, Break, Esc, ch(0x86), Esc,
               ch('X'), Esc, ch('^')}},
    BytesCase{"EscEscIsOneEscAndAPendingOne", "\x1b\x1b[A", {Esc, Up}},
    BytesCase{"UnknownSequencesDroppedWhole", "\x1b[99~\x1b[?1;2c\x1b[5A\x1b[1$x\x1b[200~" "k", {ch('k')}},
    BytesCase{"BrokenSequenceGivesWayToTheKey", "\x1b[1\r\x1b[2\x03", {Enter, Break}},
    BytesCase{"CyrillicToCodePage866", "Аяё Ё", {ch(0x80), ch(0xEF), ch(0xF1), ch(' '), ch(0xF0)}},
    BytesCase{"CharactersOutsideTheCodePageDropped", "\xF0\x9F\x98\x80|\xE2\x82\xAC|\xE2\x98\xBA|",
              {ch('|'), ch('|'), ch('|')}},
    BytesCase{"MalformedUtf8Dropped", "\xC0\x80\xBF\xD0z\xFF", {ch('z')}},
    BytesCase{"ImageReplySwallowed", "a\x1b_Gi=1;OK\x1b\\b", {ch('a'), ch('b')}},
    BytesCase{"ColourReportEndingInBell", "\x1b]11;rgb:0000/0000/0000\x07" "c", {ch('c')}},
    BytesCase{"ColourReportEndingInTerminator", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\d", {ch('d')}},
    BytesCase{"DeviceControlStringsSwallowed", "\x1bP1$r0m\x1b\\\x1bP>|term(1.0)\x1b\\e", {ch('e')}},
    BytesCase{"BellEndsEveryString", "\x1b_a\x07\x1bPb\x07\x1b]c\x07g", {ch('g')}},
    BytesCase{"StrayEscInsideAStringReadOn", "\x1b]0;a\x1bxb\x1b\x1b\x1b\\c", {ch('c')}},
    BytesCase{"CtrlCBreaksOutOfAString", "\x1bPq#0;2\x03" "5", {Break, ch('5')}},
    BytesCase{"MouseReportsDropped", "\x1b[M 55\x1b[M#\xff\x1b\x1b[<0;10;5M\x1b[<0;10;5m\x1b[32;10;5M" "7",
              {ch('7')}},
    BytesCase{"CutShortStringGivesWayToTheNextSequence", "\x1b_Gi=1;\x1b[A\x1b]0;\x1b\x1b[B", {Up, Down}},
    BytesCase{"EmptyStringSwallowed", "\x1bP\x1b\\h", {ch('h')}},
    BytesCase{"CyrillicEmojiAndControlsInsideANumber", "1Ж2\xF0\x9F\x98\x80" "3\x01\x1f" "4\t5\x7f" "6",
              {ch('1'), ch(0x86), ch('2'), ch('3'), ch(1), ch(31), ch('4'), ch(9), ch('5'), ch(8), ch('6')}},
    BytesCase{"SequenceCutByTheNextSequence", "\x1b[1;5\x1bOB\x1b[\x1b[A\x1bO\x1b[C", {Down, Up, Right}},
    BytesCase{"Utf8CutByAKeyOrASequence", "\xD0" "5\xE2\x82\x1b[A\xF0\x9F\r", {ch('5'), Up, Enter}},
    BytesCase{"EscLetterThenEscThenSequence", "\x1bx\x1b\x1b[B", {Esc, ch('x'), Esc, Down}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct TimingCase {
    const char* name;
    // The pauses add up while no byte arrives: 24 ms and then an empty step of 1 ms reach 25 ms
    // and release the Esc. A wait is over when the time equals it, so the cases come in pairs such
    // as 24 and 25 ms, or 999 and 1000 ms.
    std::vector<Step> steps;
    // What is due by the end of the last pause. A lone Esc after 24 ms therefore expects no keys
    // at all.
    Keys keys;
};

class KeyDecoderTiming : public ::testing::TestWithParam<TimingCase> {};

// Runs each case once and uncut, since the pauses are what it tests and another cut would change
// them.
TEST_P(KeyDecoderTiming, GiveTheseKeys) {
    KeyDecoder decoder;
    EXPECT_EQ(run(decoder, GetParam().steps), GetParam().keys);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, KeyDecoderTiming, ::testing::Values(
    TimingCase{"LoneEscWaits", {{"\x1b", 24ms}}, {}},
    TimingCase{"LoneEscAfterTheWait", {{"\x1b", 24ms}, {"", 1ms}}, {Esc}},
    TimingCase{"EscThenAQuickKey", {{"7\x1b", 10ms}, {"5"}}, {ch('7'), Esc, ch('5')}},
    TimingCase{"EscThenBracketAfterTheWait", {{"\x1b", 25ms}, {"[A"}}, {Esc, ch('['), ch('A')}},
    TimingCase{"SequenceInPieces", {{"\x1b", 24ms}, {"[", 900ms}, {"1;", 900ms}, {"5", 999ms}, {"A"}}, {Up}},
    TimingCase{"IncompleteSequenceDroppedAfterASecond", {{"\x1b[1;", 1000ms}, {"5A"}}, {ch('5'), ch('A')}},
    TimingCase{"IncompleteLinuxFunctionKeyDropped", {{"\x1b[[", 1000ms}, {"A"}}, {ch('A')}},
    TimingCase{"IncompleteUtf8Dropped", {{"\xD0", 1000ms}, {"\xB0" "b"}}, {ch('b')}},
    TimingCase{"Utf8InPieces", {{"\xD0", 900ms}, {"\xAF"}}, {ch(0x9F)}},
    TimingCase{"LineFeedWithinTheWaitIsTheSameEnter", {{"\r", 24ms}, {"\n"}}, {Enter}},
    TimingCase{"LaterLineFeedIsItsOwnEnter", {{"\r", 25ms}, {"\n"}}, {Enter, Enter}},
    TimingCase{"EscPBeginsAStringAsAltShiftPDoes", {{"\x1bP", 999ms}, {"a", 1000ms}, {"b"}}, {ch('b')}},
    TimingCase{"IntroducersAloneDropped", {{"\x1b]", 1000ms}, {"\x1b_", 1000ms}, {"\x1bO", 1000ms}, {"a"}},
               {ch('a')}},
    TimingCase{"UnterminatedStringDroppedAfterASecond", {{"\x1b_Gi=1;", 1000ms}, {"a"}}, {ch('a')}},
    TimingCase{"StringCutAtItsEscDropped", {{"\x1b_Gi=1;OK\x1b", 1000ms}, {"a"}}, {ch('a')}},
    TimingCase{"SlowStringIsStillOneString", {{"\x1bP", 900ms}, {"1$r", 900ms}, {"0m\x1b", 900ms}, {"\\b"}},
               {ch('b')}},
    TimingCase{"SlowMouseReportIsStillOne", {{"\x1b[M", 900ms}, {" 5", 900ms}, {"5", 900ms}, {"7"}}, {ch('7')}},
    TimingCase{"EscTypedTwiceSlowly", {{"\x1b", 25ms}, {"\x1b", 25ms}}, {Esc, Esc}},
    TimingCase{"EscTypedTwiceQuickly", {{"\x1b\x1b", 25ms}}, {Esc, Esc}},
    TimingCase{"EscThenEnterGivesBothWithoutMoreInput", {{"\x1b\r"}}, {Esc, Enter}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Input that ends: every byte, then the end, which decides what is still pending. Split anywhere the
// bytes give the same keys.
struct EndCase {
    const char* name;
    std::string_view bytes;
    // Includes the keys that only the end of input releases. A lone Esc becomes a key, but the Esc
    // that closes "\x1b_Gi=1;OK\x1b" belongs to the unfinished string and is dropped with it.
    Keys keys;
};

Keys decodeToTheEnd(const std::vector<Step>& steps) {
    KeyDecoder decoder;
    // The keys already decided come first, then finish() is called until it has no more, which
    // keeps typing order. For two Esc bytes run() returns the first and finish() the second.
    Keys keys = run(decoder, steps);
    while (const auto key = decoder.finish()) keys.push_back(*key);
    return keys;
}

class KeyDecoderEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(KeyDecoderEnd, GiveTheseKeys) {
    const EndCase& c = GetParam();
    EXPECT_EQ(decodeToTheEnd({{c.bytes}}), c.keys);
    for (const auto& [at, pause] : splits(c.bytes)) {
        EXPECT_EQ(decodeToTheEnd(splitAt(c.bytes, at, pause)), c.keys)
            << "split after " << at << " bytes by " << pause.count() << " ms";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, KeyDecoderEnd, ::testing::Values(
    EndCase{"LoneEscAtTheEnd", "\r\x1b", {Enter, Esc}},
    EndCase{"SequenceCutAtTheEnd", "12\x1b[1;", {ch('1'), ch('2')}},
    EndCase{"LinuxKeyCutAtTheEnd", "\x1b[[", {}},
    EndCase{"MouseReportCutAtTheEnd", "\x1b[M 5", {}},
    EndCase{"Utf8CutAtTheEnd", "7\xD0", {ch('7')}},
    EndCase{"StringCutAtItsTerminator", "\x1b_Gi=1;OK\x1b", {}},
    EndCase{"IntroducersOfStringsAtTheEnd", "\x1bP\x1b]\x1b_", {}},
    EndCase{"EscThenLetterAtTheEnd", "\x1bx", {Esc, ch('x')}},
    EndCase{"EscThenEnterCyrillicBreak", "\x1b\r\x1bЖ\x1b\x03", {Esc, Enter, Esc, ch(0x86), Esc, Break}},
    EndCase{"SequencesAmongEscs", "\x1b[A\x1bOP\x1b\x1b[B", {Up, F1, Esc, Down}},
    EndCase{"EscEscAtTheEnd", "\x1b\x1b", {Esc, Esc}},
    // Esc skips the first picture, Enter shows the second, Esc closes it, Esc leaves at the continue menu.
    EndCase{"KeysOfAWholeRun", "\r2\ra2 1 0\r\x1b\r\x1b\x1b",
            {Enter, ch('2'), Enter, ch('a'), ch('2'), ch(' '), ch('1'), ch(' '), ch('0'), Enter, Esc, Enter, Esc,
             Esc}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(KeyDecoder, TellsHowLongAPendingSequenceMayWait) {
    KeyDecoder decoder;
    // Tests for an empty optional, meaning nothing is pending. A wait of zero would be a value and
    // fail here.
    EXPECT_FALSE(decoder.timeUntilDecided());
    decoder.feed('a');
    // A plain letter is decided by its own byte and leaves nothing to wait for.
    EXPECT_FALSE(decoder.timeUntilDecided());
    decoder.feed(0x1B);
    EXPECT_EQ(decoder.timeUntilDecided(), KeyDecoder::Duration(25ms));
    decoder.elapse(10ms);
    // Time that passes is taken off the wait: 25 less 10 leaves 15.
    EXPECT_EQ(decoder.timeUntilDecided(), KeyDecoder::Duration(15ms));
    decoder.feed('[');
    // The bracket turns a possible Esc key into a begun sequence, so the remaining 15 ms give way
    // to the full longer wait.
    EXPECT_EQ(decoder.timeUntilDecided(), KeyDecoder::Duration(1000ms));
    decoder.elapse(300ms);
    EXPECT_EQ(decoder.timeUntilDecided(), KeyDecoder::Duration(700ms));
    decoder.feed('1');  // every byte starts the wait again
    EXPECT_EQ(decoder.timeUntilDecided(), KeyDecoder::Duration(1000ms));
    // The final byte completes Esc [ 1 A, so the wait ends together with the sequence.
    decoder.feed('A');
    EXPECT_FALSE(decoder.timeUntilDecided());
}

TEST(KeyDecoder, TheSecondKeyOfAByteIsDueAtOnce) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.feed(0x1B), std::nullopt);
    EXPECT_EQ(decoder.feed('x'), Esc);
    // Zero rather than empty: x is already decided but could not be returned with the Esc. A
    // caller that took this for "nothing pending" would leave the key lying until the next byte.
    EXPECT_EQ(decoder.timeUntilDecided(), KeyDecoder::Duration::zero());
    EXPECT_EQ(decoder.elapse(0ms), ch('x'));
    EXPECT_FALSE(decoder.timeUntilDecided());
}

TEST(KeyDecoder, EndOfInputDeliversALoneEscAndDropsTheRest) {
    // The first input ends in a lone Esc; the others stop inside a sequence, a string or a mouse
    // report.
    for (const std::string_view bytes : {"\r\x1b", "\x1b[1", "\x1bP", "\x1bP1", "\x1b[M"}) {
        KeyDecoder decoder;
        // The returned keys are ignored on purpose. The Enter of the first input comes out here,
        // so finish() has just the Esc left to give.
        run(decoder, {{bytes}});
        EXPECT_EQ(decoder.finish(), bytes == "\r\x1b" ? std::optional{Esc} : std::nullopt) << bytes.substr(1);
        // The first call has to clear the pending state; otherwise a loop over finish() would not
        // end.
        EXPECT_EQ(decoder.finish(), std::nullopt);
    }
}

TEST(KeyDecoder, StringWaitStartsAgainWithEveryByte) {
    KeyDecoder decoder;
    run(decoder, {{"\x1b_G", 600ms}});
    // 600 of the 1000 ms are used, which leaves 400; the next byte brings back the full wait.
    EXPECT_EQ(decoder.timeUntilDecided(), KeyDecoder::Duration(400ms));
    decoder.feed('i');
    EXPECT_EQ(decoder.timeUntilDecided(), KeyDecoder::Duration(1000ms));
}

TEST(KeyDecoder, OverlongSequenceIsDroppedWhole) {
    std::string bytes = "\x1b[";
    bytes.append(100, '1');
    // The tilde ends the sequence and is a printable key as well. A decoder that gave up on the
    // length too early would let it, or some of the ones, through as characters.
    bytes += "~x";
    EXPECT_EQ(decode(bytes), Keys{ch('x')});
}

TEST(KeyDecoder, LongStringsAreSwallowedWhole) {
    std::string bytes = "a\x1bPq";
    bytes.append(100000, '~');  // a picture's worth of data, any byte a key
    // Ends the first string with Esc and a backslash, types b, then opens a second string that a
    // bell will end, so both terminators are tried after long data.
    bytes += "\x1b\\b\x1b]52;c;";
    bytes.append(100000, 'Q');
    // The literal is broken after the bell because c is a hex digit and would otherwise join the
    // escape.
    bytes +=
        "\x07"
        "c";
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(decode(bytes), (Keys{ch('a'), ch('b'), ch('c')}));
}

// What the decoder made of some bytes: the keys, and the reports once all are in.
struct Decoded {
    // Keys and reports are kept as two separate lists, so a comparison checks the order within
    // each but not how they were interleaved.
    Keys keys;
    std::vector<TerminalReport> reports;
    friend bool operator==(const Decoded&, const Decoded&) = default;
};

void PrintTo(const Decoded& decoded, std::ostream* out) {
    *out << ::testing::PrintToString(decoded.keys) << " reports " << ::testing::PrintToString(decoded.reports);
}

// Reports are taken after the last step, so they pile up in the decoder meanwhile. That makes its
// limit visible: of five answers in a row, the four oldest come back.
Decoded decodeWithReports(const std::vector<Step>& steps) {
    KeyDecoder decoder;
    Decoded decoded{run(decoder, steps), {}};
    while (const auto report = decoder.takeReport()) decoded.reports.push_back(*report);
    return decoded;
}

// Takes width first, although the terminal sends height first: "\x1b[6;16;8t" is cellSize(8, 16).
constexpr TerminalReport cellSize(uint16_t width, uint16_t height) {
    return {TerminalReport::Kind::CellSize, width, height, false};
}
// Filled by position, so this and the two neighbours that do the same depend on the order of the
// report's fields.
constexpr TerminalReport attributes(bool sixel) { return {TerminalReport::Kind::DeviceAttributes, 0, 0, sixel}; }
constexpr TerminalReport kitty(bool ok) { return {TerminalReport::Kind::KittyGraphics, 0, 0, false, ok}; }
constexpr TerminalReport sixelGeometry(uint16_t width, uint16_t height) {
    // Named fields skip the ones between, which keep their defaults. Equality covers them too, so
    // a stray cell size in the report would fail. Here the terminal sends width first, unlike the
    // cell size.
    return {.kind = TerminalReport::Kind::SixelGeometry, .sixelWidth = width, .sixelHeight = height};
}

struct ReportCase {
    const char* name;
    std::string_view bytes;
    // An unusable answer must leave neither a key nor a report. In the limits case height 128 with
    // width 64 passes, while 129, 65, a zero, a missing number or an extra one gives nothing.
    Decoded decoded;
};

// Strings count as a graphics answer only in the form with i=31: the cases with i=1, i=311,
// another introducer or no text after the number must yield no report.
class KeyDecoderReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(KeyDecoderReports, GiveTheseKeysAndReports) {
    const std::string_view bytes = GetParam().bytes;
    // The uncut run comes first, so a failure here points at the decoding itself and not at a cut.
    EXPECT_EQ(decodeWithReports({{bytes}}), GetParam().decoded);
    for (const auto& [at, pause] : splits(bytes)) {
        EXPECT_EQ(decodeWithReports(splitAt(bytes, at, pause)), GetParam().decoded)
            << "split after " << at << " bytes by " << pause.count() << " ms";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, KeyDecoderReports, ::testing::Values(
    ReportCase{"CellSizeIsHeightThenWidth", "\x1b[6;16;8t", {{}, {cellSize(8, 16)}}},
    ReportCase{"CellSizeLimits", "\x1b[6;128;64t\x1b[6;0;8t\x1b[6;129;64t\x1b[6;128;65t\x1b[6;16t\x1b[6;16;8;1t"
               "\x1b[6;;8t", {{}, {cellSize(64, 128)}}},
    ReportCase{"DeviceAttributesWithSixel", "\x1b[?62;4;22c", {{}, {attributes(true)}}},
    ReportCase{"DeviceAttributesWithout", "\x1b[?1;2c\x1b[?62;14;40;44c\x1b[?64;4:1c", {{}, {attributes(false),
               attributes(false), attributes(false)}}},
    ReportCase{"LongAttributeList", "\x1b[?65;1;2;4;6;9;15;16;17;18;21;22;28;29c", {{}, {attributes(true)}}},
    ReportCase{"SixelPastThePendingBytes", "\x1b[?65;1;2;6;9;15;16;17;18;21;22;28;29;4c", {{}, {attributes(true)}}},
    ReportCase{"AnswersWithinANumber", "12\x1b[6;20;10t\x1b[?62;4c3", {{ch('1'), ch('2'), ch('3')},
               {cellSize(10, 20), attributes(true)}}},
    ReportCase{"OtherPrivateSequencesDropped", "\x1b[>1;10;0c\x1b[?1;2$y\x1b[?6;16;8t\x1b[=4c\x1bO?4c" "k",
               {{ch('k')}, {}}},
    ReportCase{"KeysAroundAnswersAndStrings", "\x1b[A\x1b]11;rgb:0/0/0\x07\x1b[?62;4c\x1b_Gi=1;OK\x1b\\\x1bOP",
               {{Up, F1}, {attributes(true)}}},
    ReportCase{"KittyImagesAnswered", "\x1b_Gi=31;OK\x1b\\", {{}, {kitty(true)}}},
    ReportCase{"KittyImagesRefused", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\", {{}, {kitty(false)}}},
    ReportCase{"KittyAnswerKeysInAnyOrderBellEnded", "\x1b_Ga=q,i=31;OK\x07", {{}, {kitty(true)}}},
    ReportCase{"OtherStringsNoAnswer", "\x1b_Gi=1;OK\x1b\\\x1b_Gi=311;OK\x1b\\\x1bPGi=31;OK\x1b\\\x1b]Gi=31;OK\x07"
               "\x1b_i=31;OK\x1b\\\x1b_Gi=31\x1b\\", {{}, {}}},
    ReportCase{"AllStartUpAnswers", "\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t\x1b[?62;4;22c",
               {{}, {kitty(true), cellSize(8, 16), attributes(true)}}},
    // A status of 1 to 3 is no answer, and never keys.
    ReportCase{"SixelGeometry", "\x1b[?2;0;2048;1536S\x1b[?2;3;0S\x1b[?2;1;0S" "x\x1b[?1;0;256S",
               {{ch('x')}, {sixelGeometry(2048, 1536)}}},
    ReportCase{"EveryStartUpAnswerInTheOrderAsked", "\x1b_Gi=31;OK\x1b\\\x1b[?2;0;1000;1000S\x1b[6;16;8t\x1b[?62;4;22c",
               {{}, {kitty(true), sixelGeometry(1000, 1000), cellSize(8, 16), attributes(true)}}},
    ReportCase{"FullQueueKeepsTheOldest", "\x1b[6;1;1t\x1b[6;2;2t\x1b[6;3;3t\x1b[6;4;4t\x1b[?62;4c",
               {{}, {cellSize(1, 1), cellSize(2, 2), cellSize(3, 3), cellSize(4, 4)}}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A slow link splits the start-up answers: they are still answers, and no key.
TEST(KeyDecoder, AnswersSplitByPausesAreStillAnswers) {
    // The pause falls inside the second answer, after the first is complete; the digits that
    // follow must not come out as typed keys.
    EXPECT_EQ(decodeWithReports({{"\x1b[6;16;8t\x1b[?62;", 300ms}, {"4;22c"}}),
              (Decoded{{}, {cellSize(8, 16), attributes(true)}}));
    // Three pauses of 999 ms add up to nearly 3 seconds, which works because each byte restarts
    // the wait. The second pause separates the Esc of the terminator from its backslash: inside a
    // string that Esc has the long wait, not 25 ms.
    EXPECT_EQ(decodeWithReports({{"\x1b_Gi=31;O", 999ms}, {"K\x1b", 999ms}, {"\\\x1b[?6", 999ms}, {"2;4c"}}),
              (Decoded{{}, {kitty(true), attributes(true)}}));
}

TEST(KeyDecoder, TakenReportsMakeRoom) {
    KeyDecoder decoder;
    // Four answers fill the queue, so a fifth would be lost if nothing were taken first.
    run(decoder, {{"\x1b[6;1;1t\x1b[6;2;2t\x1b[6;3;3t\x1b[6;4;4t"}});
    EXPECT_EQ(decoder.takeReport(), cellSize(1, 1));
    run(decoder, {{"\x1b[?1;2c"}});
    // The new answer comes last: the freed place does not disturb the order of arrival.
    for (const TerminalReport expected : {cellSize(2, 2), cellSize(3, 3), cellSize(4, 4), attributes(false)}) {
        EXPECT_EQ(decoder.takeReport(), expected);
    }
    EXPECT_EQ(decoder.takeReport(), std::nullopt);
}

// The classifier on its own, given a finished sequence's parts as the
// decoder reads them.
TEST(TerminalAnswers, ClassifyFinishedSequences) {
    struct Case {
        // The private marker that may stand before the parameters, or 0 when there is none. It
        // matters: the same "6;16;8" ending in t is a cell size without a marker and no answer
        // with a question mark.
        uint8_t marker;
        std::string_view parameters;
        uint8_t finalByte;
        // Empty means the sequence is no answer. That differs from attributes(false), which is a
        // real answer without sixel support, as even an empty list with the question mark is.
        std::optional<TerminalReport> report;
    };
    // Many rows differ from an accepted one in a single part. For attributes a 4 counts as sixel
    // anywhere but in first place, and it must be a whole parameter: 62;22;4 has it, while 4;1,
    // 62;44;40 and 62;4:1 do not.
    const Case cases[] = {
        {'?', "62;4;22", 'c', attributes(true)},
        {'?', "62;22;4", 'c', attributes(true)},
        {'?', "65;1;2;6;9;15;16;17;18;21;22;28;29;4", 'c', attributes(true)},
        {'?', "1;2;3;100;65535;4", 'c', attributes(true)},
        {'?', "4;1", 'c', attributes(false)},  // the first is the terminal's class
        {'?', "62;44;40", 'c', attributes(false)},
        {'?', "62;4:1", 'c', attributes(false)},
        {'?', "1;2;3;68;99999", 'c', attributes(false)},
        {'?', "", 'c', attributes(false)},
        {0, "6;16;8", 't', cellSize(8, 16)},
        {0, "6;128;64", 't', cellSize(64, 128)},  // the largest a font is taken to be
        {0, "6;128;1", 't', cellSize(1, 128)},
        {0, "6;129;64", 't', std::nullopt},
        {0, "6;128;65", 't', std::nullopt},
        {0, "6;510;255", 't', std::nullopt},
        {0, "6;1000;1", 't', std::nullopt},
        {0, "6;16;8", 'c', std::nullopt},
        {'?', "6;16;8", 't', std::nullopt},
        {0, "6;16;1001", 't', std::nullopt},
        {0, "6;0;8", 't', std::nullopt},
        {0, "6;16;8;1", 't', std::nullopt},
        {0, "4;16;8", 't', std::nullopt},
        {'>', "1;10;0", 'c', std::nullopt},
        {'?', "2;0;1000;1000", 'S', sixelGeometry(1000, 1000)},
        {'?', "2;0;4096;65534", 'S', sixelGeometry(4096, 65534)},
        {'?', "2;1;0", 'S', std::nullopt},
        {'?', "2;3;0;0", 'S', std::nullopt},
        {'?', "2;0;0;480", 'S', std::nullopt},
        {'?', "2;0;640", 'S', std::nullopt},
        {'?', "2;0;640;480;1", 'S', std::nullopt},
        {'?', "1;0;256", 'S', std::nullopt},  // the colour registers
        {0, "2;0;640;480", 'S', std::nullopt},
        {0, "", 'c', std::nullopt},
    };
    for (const Case& c : cases) {
        ControlParameters parameters;
        for (const char byte : c.parameters) parameters.add(static_cast<uint8_t>(byte));
        // Comes after the last byte and before classifying, because the last number, such as the 4
        // in 62;22;4, has no separator after it.
        parameters.close();
        // The message prints the marker as a number, since 0 would be an invisible character, and
        // the final byte as a letter.
        EXPECT_EQ(classifyAnswer(c.marker, parameters, c.finalByte), c.report)
            << int(c.marker) << " \"" << c.parameters << "\" " << c.finalByte;
    }
}

}  // namespace
}  // namespace ostov::ansi
