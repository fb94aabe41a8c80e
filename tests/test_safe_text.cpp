#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/safe_text.h"

namespace ostov {
namespace {

TEST(SafeText, WritesWhatCouldActOnTheTerminalAsHexBytes) {
    struct Case {
        std::string_view what;
        std::string text;
        std::string shown;
    };
    // A hex escape in a literal takes in every hex digit after it, so some strings are split:
    // without the break, "\x9B" followed by "1m" would be read as \x9B1. The NUL case passes its
    // length, 4, because a string built from the bare literal would end at the first NUL.
    const Case cases[] = {
        {"plain ASCII and Cyrillic stay", "abc 12 Граф.txt", "abc 12 Граф.txt"},
        {"the empty text", "", ""},
        {"escapes, a bell, a tab, DEL", "3\x1b[31mRED\x1b]2;T\a\t\x7f", "3\\x1B[31mRED\\x1B]2;T\\x07\\x09\\x7F"},
        {"NUL bytes, as of UTF-16", std::string("3\0\n\0", 4), "3\\x00\\x0A\\x00"},
        {"C1 controls as their two bytes",
         "a\xC2\x9B"
         "1m\xC2\x80\xC2\x9F",
         "a\\xC2\\x9B1m\\xC2\\x80\\xC2\\x9F"},
        {"the first characters after the C1 controls stay", "\xC2\xA0\xEF\xBB\xBF\xF0\x9F\x99\x82",
         "\xC2\xA0\xEF\xBB\xBF\xF0\x9F\x99\x82"},
        {"a lone continuation byte and bytes never in UTF-8", "a\x80\xC0\xC1\xF5\xFF", "a\\x80\\xC0\\xC1\\xF5\\xFF"},
        {"a sequence cut short, at the end and before an ASCII byte", "\xD0\xE2\x82x\xF0\x9F\x99",
         "\\xD0\\xE2\\x82x\\xF0\\x9F\\x99"},
        {"overlong forms, a surrogate, a value above U+10FFFF", "\xC0\xAF\xE0\x80\xAF\xED\xA0\x80\xF4\x90\x80\x80",
         "\\xC0\\xAF\\xE0\\x80\\xAF\\xED\\xA0\\x80\\xF4\\x90\\x80\\x80"},
        {"the UTF-16 byte order mark",
         "\xFF\xFE"
         "3",
         "\\xFF\\xFE3"},
    };
    for (const Case& c : cases) {
        // A failed EXPECT_EQ does not stop the loop, so the trace tells which row failed.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(safeText(c.text), c.shown);
    }
}

// A control that reorders the text around it is shown as its code point, and only those: the characters
// next to them and the letters of right-to-left scripts stay.
TEST(SafeText, WritesTheBidirectionalControlsAsCodePoints) {
    struct Case {
        std::string_view what;
        std::string text;
        std::string shown;
    };
    // The expected code points follow from the bytes: E2 80 AE carries the bits 2, 00 and 2E,
    // which make U+202E. The neighbours in the last row pin the edges of the escaped ranges, such
    // as U+200D and U+2010 on either side of U+200E and U+200F.
    const Case cases[] = {
        {"the arabic letter mark",
         "1\xD8\x9C"
         "2",
         "1\\u061C2"},
        {"LRM and RLM", "\xE2\x80\x8E\xE2\x80\x8F", "\\u200E\\u200F"},
        {"LRE, RLE, PDF, LRO and RLO", "\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE",
         "\\u202A\\u202B\\u202C\\u202D\\u202E"},
        {"LRI, RLI, FSI and PDI", "\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9", "\\u2066\\u2067\\u2068\\u2069"},
        {"a word that would read as another",
         "3\xE2\x80\xAE"
         "21",
         "3\\u202E21"},
        {"their neighbours stay: U+061B, U+200D, U+2010, U+202F, U+206A, an arabic and a hebrew letter",
         "\xD8\x9B\xE2\x80\x8D\xE2\x80\x90\xE2\x80\xAF\xE2\x81\xAA\xD8\xA8\xD7\x90",
         "\xD8\x9B\xE2\x80\x8D\xE2\x80\x90\xE2\x80\xAF\xE2\x81\xAA\xD8\xA8\xD7\x90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(safeText(c.text), c.shown);
    }
}

TEST(SafeText, ShowsAtMost40CharactersThenAnEllipsis) {
    struct Case {
        std::string_view what;
        std::string text;
        std::string shown;
    };
    const std::string forty(40, '7');
    // Each letter takes two bytes, so these 40 characters are 80 bytes; a limit counted in bytes
    // would cut them after 20.
    const std::string cyrillic = [] {
        std::string text;
        for (int i = 0; i < 40; ++i) text += "ж";
        return text;
    }();
    // The limit counts characters of the input, not of the output: 39 letters and an escape byte
    // make 40, though they are shown as 43 characters. The ellipsis comes on top of the 40, and
    // only where something was dropped.
    const Case cases[] = {
        {"40 characters are whole", forty, forty},
        {"41 are cut", forty + "8", forty + "…"},
        {"a 10 MB word is cut", std::string(10'000'000, 'x'), std::string(40, 'x') + "…"},
        {"characters, not bytes, are counted", cyrillic + "ж", cyrillic + "…"},
        {"an escaped byte counts as one",
         std::string(39, 'a') + "\x1b"
                                "b",
         std::string(39, 'a') + "\\x1B…"},
        {"a character is never cut in two", std::string(39, 'a') + "жж", std::string(39, 'a') + "ж…"},
        {"a bidirectional control counts as one",
         std::string(39, 'a') + "\xE2\x80\xAE"
                                "b",
         std::string(39, 'a') + "\\u202E…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(safeText(c.text), c.shown);
    }
}

TEST(SafeText, AFileNameIsEscapedButNeverCut) {
    // The directory alone has 42 characters, so a cut at 40 would lose the file name entirely.
    const std::string directory = "/home/teacher/lessons/2026/autumn/week-12/";
    EXPECT_EQ(safeName(directory + "graph\x1b[2J.txt"), directory + "graph\\x1B[2J.txt");
    EXPECT_EQ(safeName(directory + "графы.txt"), directory + "графы.txt");
    // Left raw, U+202E would make a terminal that applies it show the tail "txt.exe" as "exe.txt",
    // so a program would look like a text file.
    EXPECT_EQ(safeName(directory + "report\xE2\x80\xAEtxt.exe"), directory + "report\\u202Etxt.exe");
}

}  // namespace
}  // namespace ostov
