/*
 * Checks the way from typed keys or raw terminal bytes through line editing to numbers, and from
 * written text to coloured screen cells. Number parsing, decimal output, code page 866, UTF-8 and
 * placeholder filling are also tested on their own. A ScriptedKeyboard stands in for the terminal,
 * and results are read back from the console's own screen. Keys have to be queued before a read: a
 * script that has run out is the end of input, which stops the read with ProgramStop.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ansi/key_decoder.h"
#include "console/console.h"
#include "console/cp866.h"
#include "console/decimal.h"
#include "console/number_token.h"
#include "console/program_stop.h"
#include "console/text_pattern.h"
#include "console/utf8.h"
#include "support/screen_text.h"
#include "support/scripted_keyboard.h"

namespace ostov {
namespace {

using testing::screenText;
using testing::ScriptedKeyboard;

// Decimal tokens have to fit a signed 32-bit number, while hexadecimal ones may use all 32 bits:
// $ffffffff is -1, yet 2147483648 is refused. Leading zeros do not count towards the length, so
// $00000000010 is 16. A sign is taken before decimal digits only, and once. The twenty nines
// exceed even 64 bits, so a parser that checked the range only after adding up the digits would
// overflow.
TEST(NumberToken, AcceptsAndRefusesAsTyped) {
    struct Case {
        const char* token;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"+5", 5},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"007", 7},
        {"$FF", 255},
        {"$ff", 255},
        {"$ffffffff", -1},
        {"$80000000", INT32_MIN},
        {"$00000000010", 16},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"12a", std::nullopt},
        {"--1", std::nullopt},
        {"+", std::nullopt},
        {"$", std::nullopt},
        {"-$1", std::nullopt},
        {"$g", std::nullopt},
        {"5,", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseNumberToken(c.token), c.value) << c.token;
}

// Each test gets a fresh pair. The keyboard is declared first because members are built in that
// order and the console is made from it.
struct ConsoleTest : ::testing::Test {
    ScriptedKeyboard keys;
    Console console{keys};
};

// The whole screen is first painted 0x70, so that a write or scroll that strays out of the small
// window shows up as a changed cell beside it.
TEST_F(ConsoleTest, WindowWritesWrapAndScrollInsideTheWindow) {
    console.setTextColor(0);
    console.setTextBackground(7);
    console.clearWindow();
    console.setWindow(10, 5, 14, 7);  // 5 x 3
    console.setTextColor(4);
    console.setTextBackground(1);
    console.clearWindow();
    console.writeText("abcdefgh", 0);  // wraps after five cells
    EXPECT_EQ(screenText(console.screen(), 10, 14, 5), "abcde");
    EXPECT_EQ(screenText(console.screen(), 10, 14, 6), "fgh  ");
    // whereX and whereY count from the window's corner: after "abcde" wraps, "fgh" fills three
    // cells of the second row and leaves the cursor at 4, 2.
    EXPECT_EQ(console.whereX(), 4);
    EXPECT_EQ(console.whereY(), 2);
    console.writeLine();
    console.writeText("ij", 0);
    console.writeLine();  // below the last row: the window scrolls up one row
    EXPECT_EQ(screenText(console.screen(), 10, 14, 5), "fgh  ");
    EXPECT_EQ(screenText(console.screen(), 10, 14, 6), "ij   ");
    EXPECT_EQ(screenText(console.screen(), 10, 14, 7), "     ");
    // Background 1 in the high four bits and foreground 4 in the low ones: the row scrolled in has
    // the window's colours, not the 0x70 around it.
    EXPECT_EQ(console.screen().cellAt(12, 7).attr, 0x14);
    EXPECT_EQ(console.whereY(), 3);
    // Nothing outside the window changed.
    EXPECT_EQ(screenText(console.screen(), 9, 9, 5), " ");
    EXPECT_EQ(console.screen().cellAt(9, 5).attr, 0x70);
    EXPECT_EQ(console.screen().cellAt(15, 7).attr, 0x70);
    // cursor() counts from the screen's corner instead: column 1, row 3 of the window is 10, 5 + 3
    // - 1 = 7.
    EXPECT_EQ(console.cursor(), (ScreenPosition{10, 7}));
}

// The background keeps three bits, so 14 becomes 6 and 15 becomes 7. The foreground keeps four,
// and 16 sets the top bit of the attribute: 20 on 2 is 0x80 + 0x20 + 0x04 = 0xA4.
TEST_F(ConsoleTest, ColoursKeepTheBitsATextScreenKeeps) {
    struct Case {
        uint8_t foreground, background, attr;
    };
    const Case cases[] = {
        {0, 7, 0x70}, {0, 14, 0x60}, {0, 15, 0x70}, {14, 1, 0x1E}, {13, 0, 0x0D}, {16, 0, 0x80}, {20, 2, 0xA4},
    };
    for (const Case& c : cases) {
        console.setTextColor(c.foreground);
        console.setTextBackground(c.background);
        // Taken before the write, which moves the cursor on.
        const ScreenPosition at = console.cursor();
        console.writeChar('x', 0);
        EXPECT_EQ(console.screen().cellAt(at.x, at.y), (Cell{'x', c.attr}))
            << int(c.foreground) << " on " << int(c.background);
    }
}

// A width counts characters, not bytes: "Ребро" is ten bytes of UTF-8 but five cells, so width 7
// adds two blanks. An empty text with a width writes just the blanks.
TEST_F(ConsoleTest, FieldWidthsPadOnTheLeft) {
    console.writeText("", 17);
    console.writeNumber(7, 3);
    console.writeNumber(-42, 0);
    console.writeChar(',', 2);
    console.writeText(Decimal(3866565).view(), 0);
    console.writeText("Ребро", 7);
    console.writeNumber(123456, 2);  // a width below the length adds nothing
    EXPECT_EQ(screenText(console.screen(), 1, 45, 1), std::string(17, ' ') + "  7-42 ,3866565  Ребро123456");
}

// The ends of the ranges are the hard cases: INT64_MIN has no positive counterpart in int64_t, so
// negating it before taking digits would overflow, and 4294967295 must not come out as -1.
TEST(Decimal, WritesEveryIntegerTheProgramHas) {
    const std::pair<int64_t, std::string_view> cases[] = {
        {0, "0"},
        {7, "7"},
        {10, "10"},
        {-42, "-42"},
        {65535, "65535"},
        {INT32_MIN, "-2147483648"},
        {UINT32_MAX, "4294967295"},
        {INT64_MIN, "-9223372036854775808"},
        {INT64_MAX, "9223372036854775807"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Decimal(value).view(), text);
}

// The window is 48 columns by 25 rows, so 49 and 26 are the first values past it and 0 the last
// before it. A refused move leaves both coordinates alone, even when only one is wrong.
TEST_F(ConsoleTest, GotoOutsideTheWindowIsIgnored) {
    console.setWindow(16, 1, 63, 25);
    console.gotoXY(5, 3);
    for (const auto& [x, y] : {std::pair{0, 1}, {1, 0}, {49, 1}, {1, 26}, {-3, 2}}) {
        console.gotoXY(x, y);
        EXPECT_EQ(console.whereX(), 5);
        EXPECT_EQ(console.whereY(), 3);
    }
    console.gotoXY(48, 25);
    // The far corner still belongs to the window: 16 + 48 - 1 = 63.
    EXPECT_EQ(console.cursor(), (ScreenPosition{63, 25}));
}

// An extended key arrives as 0 and then its scan code on the next readKey. The code waits in the
// console, not in the script, so a line read in between has to discard it.
TEST_F(ConsoleTest, ExtendedKeyGivesTwoCodesAndANewLineDropsTheSecond) {
    keys.extended(72).key('a').extended(59).type("12\r");
    EXPECT_EQ(console.readKey(), 0);
    EXPECT_EQ(console.readKey(), 72);
    EXPECT_EQ(console.readKey(), 'a');
    EXPECT_EQ(console.readKey(), 0);
    EXPECT_EQ(console.readNumber(), 12);  // typing a line drops the pending 59
    EXPECT_EQ(keys.keysLeft(), 0u);
}

// Blank lines are passed over until one holds a number. The rest of that line then serves the next
// calls without touching the keyboard, which is why 'x' is still there for readKey.
TEST_F(ConsoleTest, ReadNumberTakesALineAtATimeAndKeepsTheRestPending) {
    keys.type("  \r\t\r 3\t -7 $10\r").key('x');
    EXPECT_EQ(console.readNumber(), 3);
    EXPECT_EQ(console.cursor(), (ScreenPosition{1, 4}));  // two empty lines and the typed one
    EXPECT_EQ(console.readNumber(), -7);
    EXPECT_EQ(console.readNumber(), 16);
    EXPECT_EQ(console.readKey(), 'x');
    // The tab parts the numbers but takes a single cell, which reads as a blank.
    EXPECT_EQ(testing::screenRow(console.screen(), 3).substr(0, 16), " 3  -7 $10      ");
}

// The 5 after the bad token is lost with it, so the next number comes from a new line.
TEST_F(ConsoleTest, MalformedTokenDropsTheRestOfItsLine) {
    keys.type("4 12a 5\r6\r");
    EXPECT_EQ(console.readNumber(), 4);
    EXPECT_EQ(console.readNumber(), std::nullopt);
    EXPECT_EQ(console.readNumber(), 6);
}

// Backspace turns "19" into "1", the line grows to "12 77", and Esc empties it, so only the 5 is
// entered. The erased cells must be blank again, and the text before the line's start, columns 1
// and 2, stays as it was.
TEST_F(ConsoleTest, LineEditorBackspaceEscapeAndLengthLimit) {
    console.gotoXY(3, 2);
    keys.type("19").key(8).type("2 77").key(27).type("5").key(13);
    EXPECT_EQ(console.readNumber(), 5);
    EXPECT_EQ(screenText(console.screen(), 1, 10, 2), "  5       ");
    EXPECT_EQ(console.cursor(), (ScreenPosition{1, 3}));

    // The 127th character and later are neither taken nor echoed.
    keys.type(std::string(125, ' ') + "8" + "9999\r");
    EXPECT_EQ(console.readNumber(), 8);
    // The 126 characters taken start at column 1 of row 3: 80 fill that row and 46 go on to row 4,
    // so the 8 stands in column 46 with no 9 after it.
    EXPECT_EQ(screenText(console.screen(), 44, 50, 4), "  8    ");
    EXPECT_EQ(console.cursor(), (ScreenPosition{1, 5}));
}

// Bytes as a terminal or a pipe delivers them, then the time that passes before the next.
struct Typed {
    std::string bytes;
    std::chrono::milliseconds pause{0};
};

// The keys the program's decoder makes of the bytes, as a script that ends where the input ends.
ScriptedKeyboard decodedKeys(const std::vector<Typed>& typed) {
    ScriptedKeyboard keys;
    ansi::KeyDecoder decoder;
    const auto add = [&keys](std::optional<KeyEvent> key) {
        // A byte in the middle of a sequence, or a pause, may complete no key.
        if (!key) return;
        if (key->kind == KeyKind::Character) keys.key(key->code);
        if (key->kind == KeyKind::Extended) keys.extended(key->code);
        if (key->kind == KeyKind::Break) keys.ctrlBreak();
    };
    for (const Typed& part : typed) {
        for (const char byte : part.bytes) add(decoder.feed(static_cast<uint8_t>(byte)));
        // The decoder is told of the time instead of waiting for it, so a pause of 1000 ms costs
        // the test nothing.
        add(decoder.elapse(part.pause));
    }
    while (const auto key = decoder.finish()) add(key);
    return keys;
}

// Lines typed from the bytes up to the stop at their end: what readNumber gives for each number asked.
TEST(ConsoleNumbers, FromTheBytesOfATerminalOrAPipe) {
    using namespace std::chrono_literals;
    using Numbers = std::vector<std::optional<int32_t>>;
    // Numbers lists what was read before the stop, with nullopt for a refused token. A line
    // without its Enter gives nothing: after "5", the unfinished 12 of the cut sequence never
    // appears, and Ctrl+C discards the 12 typed before it.
    struct Case {
        const char* what;
        std::vector<Typed> typed;
        Numbers numbers;
    };
    // With 120 blanks in front, six digits reach the limit of 126: 1234567890 is cut to 123456. In
    // the Backspace case 7 and 8 are refused, the 6 is erased and 9 takes its place, giving
    // 123459.
    const std::string blanks(120, ' ');
    // clang-format off
    const Case cases[] = {
        {"a line longer than 126 characters keeps its first 126", {{blanks + "1234567890\r5\r"}}, {123456, 5}},
        {"Backspace at the limit makes room again", {{blanks + "12345678\x7f" "9\r"}}, {123459}},
        {"Cyrillic inside a number is a typo that drops the line", {{"1Ж2 5\r7\r"}}, {std::nullopt, 7}},
        {"an emoji inside a number is no key at all", {{"1\xF0\x9F\x98\x80" "2\r"}}, {12}},
        {"control characters inside a number are not typed", {{"1\x01\x02\x1f" "2\r"}}, {12}},
        {"Tab inside a number parts two", {{"1\t2\r"}}, {1, 2}},
        {"Ctrl+C inside a number stops at once", {{"12\x03" "3\r"}}, {}},
        {"an arrow inside a number is no character", {{"1\x1b[D2\x1bOA3\r"}}, {123}},
        {"a sequence cut in the middle drops only itself", {{"1\x1b[1", 1000ms}, {"2\r"}}, {12}},
        {"a sequence cut at the end of input leaves its number unfinished", {{"5\r12\x1b[1;"}}, {5}},
        {"a lone Esc erases the line", {{"12\x1b", 100ms}, {"5\r"}}, {5}},
        {"Esc then a letter is the Esc key and the letter", {{"12\x1bx5\r"}}, {std::nullopt}},
        {"Esc then a quick digit erases the line and types the digit", {{"12\x1b", 10ms}, {"5\r"}}, {5}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedKeyboard keys = decodedKeys(c.typed);
        Console console(keys);
        Numbers numbers;
        try {
            // Only an exception ends this loop: each script finally runs out or holds a Ctrl+C,
            // and either one stops the read.
            for (;;) numbers.push_back(console.readNumber());
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.code(), ExitCode::Break);
        }
        EXPECT_EQ(numbers, c.numbers);
    }
}

// Both causes have to look the same to the user and to the caller: ^C at the cursor, a new line,
// and the Break code.
TEST_F(ConsoleTest, BreakAndEndOfInputWriteCaretCAndStop) {
    for (const bool endOfInput : {false, true}) {
        ScriptedKeyboard script;
        Console stopped(script);
        // Without this key the script is empty, so the second round meets the end of input at
        // once.
        if (!endOfInput) script.ctrlBreak();
        stopped.gotoXY(4, 2);
        try {
            stopped.readKey();
            // FAIL returns from the test, so the screen is checked only after a stop.
            FAIL() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.code(), ExitCode::Break);
        }
        EXPECT_EQ(screenText(stopped.screen(), 4, 6, 2), "^C ");
        EXPECT_EQ(stopped.cursor(), (ScreenPosition{1, 3}));
    }
}

}  // namespace
}  // namespace ostov

namespace ostov {
namespace {

// Going there and back also proves that no two bytes share a character, since one of them would
// then come back as the other.
TEST(CodePage866, EveryCharacterOfTheUpperHalfRoundTrips) {
    // The counter is wider than a byte: a uint8_t would wrap from 0xFF to 0 and the loop would
    // never end.
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
        EXPECT_EQ(unicodeToCp866(cp866ToUnicode(static_cast<uint8_t>(b))), b) << std::hex << b;
    }
    // The round trip shows only that the two directions agree; these fixed pairs tie them to the
    // real code page.
    EXPECT_EQ(unicodeToCp866(U'Ж'), 0x86);
    EXPECT_EQ(unicodeToCp866(U'╬'), 0xCE);
    EXPECT_EQ(unicodeToCp866(U'ё'), 0xF1);
    // Being Cyrillic is not enough: the page has no place for this letter, and the answer is
    // nullopt, not a lookalike.
    EXPECT_EQ(unicodeToCp866(U'Ѐ'), std::nullopt);
    EXPECT_EQ(unicodeToCp866(U'\U0001F600'), std::nullopt);
}

// Each well-formed character as itself; each byte that starts none, or a
// character cut short, as one U+FFFD, the next byte read afresh.
TEST(Utf8, DecodesWhatItEncodesAndReplacesWhatIsIllFormed) {
    struct Case {
        std::string_view bytes;
        std::u32string characters;
    };
    const Case cases[] = {
        {"aЖ╬", U"aЖ╬"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC0\x80", U"\uFFFD\uFFFD"},
        {"\xF5\x80\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"\xE2\x95z", U"\uFFFD\uFFFDz"},
        {"\xD0", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        // takeUtf8 shortens the view it is given, so the loop consumes a copy and c.bytes stays
        // whole for the comparison below.
        std::string_view rest = c.bytes;
        std::u32string decoded;
        while (!rest.empty()) decoded += takeUtf8(rest);
        EXPECT_EQ(decoded, c.characters) << c.bytes;
        // Replaced bytes cannot be won back: the lone \xD0 would be encoded as the three bytes of
        // U+FFFD. Only well-formed text makes the return trip.
        if (decoded.find(U'\uFFFD') != std::u32string::npos) continue;
        std::string encoded;
        for (const char32_t ch : decoded) {
            // Four bytes are the longest UTF-8 form, which the emoji needs. The buffer has no
            // terminator, so append has to be told where the character ends.
            char bytes[4];
            encoded.append(bytes, putUtf8(ch, bytes));
        }
        EXPECT_EQ(encoded, c.bytes);
    }
}

// A translation may put a phrase's values in another order.
TEST(TextPattern, EachValueGoesWhereItsPlaceholderStands) {
    struct Case {
        std::string_view pattern;
        std::string filled;
    };
    const Case cases[] = {
        {"Шаг %1 из %2", "Шаг 3 из 7"},
        {"%2 steps, step %1", "7 steps, step 3"},
        {"{%1,%2}", "{3,7}"},
        {"100% и %3", "100% и "},  // no placeholder, and one without a value
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Placeholders go by number, not by position: %1 is "3" and %2 is "7" wherever they stand,
        // and a value that no placeholder asks for is left out.
        EXPECT_EQ(fillText(c.pattern, {"3", "7"}), c.filled);
    }
}

}  // namespace
}  // namespace ostov
