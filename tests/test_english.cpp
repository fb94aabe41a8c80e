/*
 * Tests the choice of language and what the program writes in English. The language is state of
 * the whole process: a Text looks up its words when it is read, so tests that need English hold a
 * ChosenLanguage while they build and compare strings, and the others rely on Russian being in
 * force. The screen tests run the real program on scripted keys and look for broken boxes in each
 * screen presented. The caption and report tests call the text builders directly, with the largest
 * numbers or with records cut at chosen places.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/language.h"
#include "console/text.h"
#include "console/utf8.h"
#include "driver/command_line.h"
#include "driver/driver_texts.h"
#include "driver/pass_options.h"
#include "driver/pass_record.h"
#include "driver/run_program.h"
#include "graph/graph.h"
#include "graph/graph_file.h"
#include "graphics/graphics.h"
#include "images/working_strip.h"
#include "picture/picture_texts.h"
#include "picture/step_captions.h"
#include "report/pass_lines.h"
#include "report/report_texts.h"
#include "report/row_text.h"
#include "support/recorded_display.h"
#include "support/screen_text.h"
#include "support/scripted_keyboard.h"

namespace ostov {
namespace {

// Unwrapped before any test runs, so a catalogue without "en" fails at start-up rather than inside
// a test.
const Language English = languageNamed("en").value();

// The language of a test, Russian again after it.
class ChosenLanguage {
public:
    // The language before is not remembered: the destructor always goes back to Russian, so a
    // ChosenLanguage nested in another would leave Russian behind for the rest of the outer scope.
    explicit ChosenLanguage(Language language) { chooseLanguage(language); }
    ~ChosenLanguage() { chooseLanguage(Russian); }
    // A copy would put Russian back when it died, while the original was still meant to hold its
    // language.
    ChosenLanguage(const ChosenLanguage&) = delete;
    ChosenLanguage& operator=(const ChosenLanguage&) = delete;
};

// The order checked is LANGUAGE, LC_ALL, LC_MESSAGES, LANG. An empty value counts as not set, and
// a language other than the two known gives Russian.
TEST(Language, TheFirstLocaleVariableSetAndNotEmptyChoosesIt) {
    struct Case {
        std::string_view what;
        LocaleVariables variables;
        Language language;
    };
    // Only the first entry of LANGUAGE counts. With LANGUAGE=":ru" and LANG="en_US.UTF-8" that
    // entry is empty, so the search moves on to LANG and gives English; the "ru" after the colon
    // is not tried.
    const Case cases[] = {
        {"nothing set", {}, Russian},
        {"LANG=en_US.UTF-8", {.lang = "en_US.UTF-8"}, English},
        {"LANG=en", {.lang = "en"}, English},
        {"LANG=ru_RU.UTF-8", {.lang = "ru_RU.UTF-8"}, Russian},
        {"LANG=C.UTF-8", {.lang = "C.UTF-8"}, Russian},
        {"LANG=de_DE.UTF-8: a language not spoken", {.lang = "de_DE.UTF-8"}, Russian},
        {"LANG=C.UTF-8 LANGUAGE=en", {.language = "en", .lang = "C.UTF-8"}, English},
        {"LANGUAGE's first entry", {.language = "en_GB:ru", .lang = "ru_RU.UTF-8"}, English},
        {"LANGUAGE's first entry Russian", {.language = "ru:en", .lang = "en_US.UTF-8"}, Russian},
        {"LANGUAGE empty", {.language = "", .lang = "en_US.UTF-8"}, English},
        {"LANGUAGE's first entry empty", {.language = ":ru", .lang = "en_US.UTF-8"}, English},
        {"LC_ALL before LC_MESSAGES and LANG",
         {.lcAll = "ru_RU.UTF-8", .lcMessages = "en_US", .lang = "en_US"},
         Russian},
        {"LC_ALL empty", {.lcAll = "", .lcMessages = "en_US.UTF-8", .lang = "ru_RU"}, English},
        {"LC_MESSAGES before LANG", {.lcMessages = "en_US.UTF-8", .lang = "ru_RU.UTF-8"}, English},
        {"LANGUAGE before LC_ALL", {.language = "en", .lcAll = "ru_RU.UTF-8"}, English},
    };
    for (const Case& c : cases) EXPECT_EQ(languageOfLocale(c.variables), c.language) << c.what;
    // Tags join language and region with a hyphen where locales use an underscore. An unknown one
    // falls back to Russian, unlike languageNamed below, which gives no value for a name it does
    // not know.
    EXPECT_EQ(languageOfTag("en-US"), English);
    EXPECT_EQ(languageOfTag("ru"), Russian);
    EXPECT_EQ(languageOfTag("fr-FR"), Russian);
}

TEST(Language, ATextReadsInTheLanguageChosenAndItsOwnWordsStandWhereNoneIsTranslated) {
    EXPECT_EQ(codeOf(Russian), "ru");
    EXPECT_EQ(codeOf(English), "en");
    EXPECT_EQ(languageNamed("de"), std::nullopt);
    EXPECT_EQ(std::string_view(EdgeRow), "Ребро {%1,%2} имеет длину %3");
    {
        // The inner block ends this choice before the last checks, which shows that the same
        // constant EdgeRow turns Russian again and that no translation sticks to it.
        const ChosenLanguage english(English);
        EXPECT_EQ(std::string_view(EdgeRow), "Edge {%1,%2} has length %3");
        EXPECT_EQ(std::string_view(TitleFirstLine), "Minimum spanning tree search");
        // With no translation to find, the text falls back to its own Russian words even while
        // English is chosen.
        constexpr Text NotInTheCatalogue = "слово, которого нет в каталоге";
        EXPECT_EQ(std::string_view(NotInTheCatalogue), "слово, которого нет в каталоге");
    }
    EXPECT_EQ(std::string_view(EdgeRow), "Ребро {%1,%2} имеет длину %3");
    // The heading is found in either language whichever is chosen.
    EXPECT_EQ(PassHeadings[0], "# Проход %1, %2");
    // The headings are indexed by language, Russian at 0, and read without regard to the current
    // choice, because a report may hold records of both languages.
    EXPECT_EQ(PassHeadings[English.index], "# Pass %1, %2");
}

// This early search steps over options it does not know and gives no value for a wrong or absent
// language; reporting those is left to parseCommandLine. The language can thus be settled before
// an error message has to be worded.
TEST(Language, LangOnTheCommandLineIsFoundBeforeTheRestIsRead) {
    struct Case {
        std::vector<const char*> arguments;
        std::optional<Language> asked;
    };
    // An option that takes a value swallows the next argument: after "--graph" the word "--lang"
    // is a file name, so no language is asked for. In "--graph=g.txt" the value is already inside
    // the argument, and the "--lang" that follows is an option again.
    const Case cases[] = {
        {{"ostov"}, std::nullopt},
        {{"ostov", "--lang", "en"}, English},
        {{"ostov", "--lang=en"}, English},
        {{"ostov", "--quiz", "--lang", "ru"}, Russian},
        {{"ostov", "--unknown", "--lang", "en"}, English},
        {{"ostov", "--lang", "fr"}, std::nullopt},
        {{"ostov", "--lang"}, std::nullopt},
        // A file named --lang is --graph's value.
        {{"ostov", "--graph", "--lang", "en"}, std::nullopt},
        {{"ostov", "--graph=g.txt", "--lang", "en"}, English},
    };
    for (const Case& c : cases) {
        // The arguments are copied into strings for the message, since a vector of char pointers
        // would be printed with their addresses.
        EXPECT_EQ(languageAsked(static_cast<int>(c.arguments.size()), c.arguments.data()), c.asked)
            << ::testing::PrintToString(std::vector<std::string>(c.arguments.begin(), c.arguments.end()));
    }
    // Items of a link carry no dashes, and the value must follow an equals sign in the same item:
    // "lang" alone asks for nothing.
    EXPECT_EQ(languageAskedInLink({"quiz", "lang=en"}), English);
    EXPECT_EQ(languageAskedInLink({"graph", "lang=en"}), English);
    EXPECT_EQ(languageAskedInLink({"lang"}), std::nullopt);

    const char* const english[] = {"ostov", "--lang", "en"};
    EXPECT_EQ(parseCommandLine(3, english).language, English);
    const char* const wrong[] = {"ostov", "--lang", "fr"};
    EXPECT_EQ(parseCommandLine(3, wrong).error, "неизвестный язык «fr» (возможны ru, en)");
    // The two spellings, with a space and with an equals sign, count as the same option, so mixing
    // them is still a repeat.
    const char* const twice[] = {"ostov", "--lang", "en", "--lang=ru"};
    EXPECT_EQ(parseCommandLine(4, twice).error, "параметр «--lang» указан дважды");
    // Parsing "--lang en" above did not switch the language. Only this choice does, and the same
    // wrong arguments then give their error in English.
    const ChosenLanguage chosen(English);
    EXPECT_EQ(parseCommandLine(3, wrong).error, "unknown language 'fr' (one of ru, en)");
}

// The boxes of a screen: each whose top-left corner is on it, found by its
// corners, whole or not.
struct FoundBox {
    // Columns and rows count from 1 and include the border, so 0 can mean not found: right stays 0
    // without a top-right corner, bottom stays 0 while the box has no bottom row.
    uint8_t left, top, right, bottom;
    bool whole;
};

// Returned as a string because a box character takes several bytes in UTF-8 and could not be
// compared as one char.
std::string cellOf(const Screen& screen, uint8_t x, uint8_t y) { return testing::screenText(screen, x, x, y); }

std::vector<FoundBox> boxesOn(const Screen& screen) {
    struct Set {
        // Here down is the plain side, while left and right are the sides where a dividing row
        // meets the border. Styles without such a junction repeat the plain side.
        std::string_view topLeft, topRight, down, bottomLeft, bottomRight, left, right;
    };
    const Set sets[] = {
        {"╔", "╗", "║", "╚", "╝", "║", "║"}, {"┌", "┐", "│", "└", "┘", "├", "┤"}, {"╒", "╕", "│", "╘", "╛", "│", "│"}};
    std::vector<FoundBox> boxes;
    for (uint8_t y = 1; y <= ScreenHeight; ++y) {
        for (uint8_t x = 1; x <= ScreenWidth; ++x) {
            for (const Set& set : sets) {
                if (cellOf(screen, x, y) != set.topLeft) continue;
                FoundBox box{x, y, 0, 0, false};
                // The nearest top-right corner of the same style is taken, so that boxes standing
                // side by side are not joined into one.
                for (uint8_t r = x + 1; r <= ScreenWidth && box.right == 0; ++r) {
                    if (cellOf(screen, r, y) == set.topRight) box.right = r;
                }
                // A box still open below (the vertex box grows a row a
                // neighbour) is whole while each row has both its sides.
                box.whole = box.right != 0;
                // Goes down the left side and demands a matching right side in the column found
                // above. A text one character too long pushes the right border out of that column,
                // and the box is then no longer whole.
                for (uint8_t b = y + 1; b <= ScreenHeight && box.whole; ++b) {
                    const std::string left = cellOf(screen, x, b);
                    if (left == set.bottomLeft) {
                        box.bottom = b;
                        box.whole = cellOf(screen, box.right, b) == set.bottomRight;
                        break;
                    }
                    // Neither a side nor a corner: the box has not been closed yet. It keeps whole
                    // as it is, since the rows above had both sides.
                    if (left != set.down && left != set.left) break;
                    const std::string right = cellOf(screen, box.right, b);
                    box.whole = right == set.down || right == set.right;
                }
                // Broken boxes are kept too, for the caller to report with their position.
                boxes.push_back(box);
            }
        }
    }
    return boxes;
}

// A keyboard whose every screen shown has its boxes whole, none wider than
// the screen but a blank either side.
class BoxCheckingKeyboard final : public Device {
public:
    explicit BoxCheckingKeyboard(testing::ScriptedKeyboard& keys) : keys_(keys) {}
    void present(const Screen& screen, ScreenPosition cursor) override {
        // The screen goes on to the scripted keyboard first, so its own record is the same as
        // without the checks.
        keys_.present(screen, cursor);
        for (const FoundBox& box : boxesOn(screen)) {
            // Counts boxes over all screens, the same box again in each, so the test can tell that
            // there was something to check.
            ++boxes_;
            EXPECT_TRUE(box.whole) << "a box from (" << int(box.left) << ", " << int(box.top) << ") broken:\n"
                                   << ::testing::PrintToString(testing::screenLines(screen));
            EXPECT_LE(box.right - box.left + 1, 78);
        }
    }
    KeyEvent nextKey() override { return keys_.nextKey(); }
    void ringBell() override { keys_.ringBell(); }
    std::size_t boxes() const { return boxes_; }

private:
    testing::ScriptedKeyboard& keys_;
    std::size_t boxes_ = 0;
};

// Every English text fits its box at 80 x 25, with the widest values that it
// can hold: vertices 58 to 60, weights of 65535, the longest verdict, the
// rows of a graph not connected, of --explain and of --quiz, and a --start
// the graph lacks.
TEST(EnglishScreens, EveryTextFitsItsBoxWithTheWidestValues) {
    const ChosenLanguage english(English);
    // Vertices 1 to 57 get no neighbours, 58 gets 59 and 60, and 59 gets 60, each at 65535. Vertex
    // 60 is not asked for, as its edges would have been typed already. The graph is therefore not
    // connected, and its three heaviest edges form a triangle of ties.
    std::string sixty = "60\r ";
    for (int v = 1; v <= 57; ++v) sixty += "0\r";
    sixty += "59\r65535\r60\r65535\r0\r60\r65535\r0\r";
    struct Case {
        std::string_view what;
        std::string keys;
        PassOptions options;
    };
    // The keys cover a whole run, from the start menu to Esc at the last one. In the small
    // triangle the three edges weigh 5, so any two make a tree of length 10 and the verdict has to
    // name another tree.
    const Case cases[] = {
        // The tree's edges tie: another tree has the same length. The quiz is
        // answered wrong (no such edge, both in the tree), then shown.
        {"60 vertices, --quiz --explain", "\r" + sixty + "\x1b" + "1 2\r58 59\r58 59\r0\r" + "\x1b\x1b",
         PassOptions{.explain = true, .quiz = true}},
        {"a start the graph lacks", "\r2\r 2\r65535\r0\r\x1b\x1b\x1b", PassOptions{.start = 60}},
        {"a triangle of ties, --explain", "\r3\r 2\r5\r3\r5\r0\r3\r5\r0\r\x1b\x1b\x1b", PassOptions{.explain = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ScriptedKeyboard keys(c.keys);
        BoxCheckingKeyboard checking(keys);
        Console console(checking);
        testing::RecordedDisplay display;
        graphics::Graphics graphics(console, display);
        runProgram(console, graphics, nullptr, c.options);
        EXPECT_EQ(keys.keysLeft(), 0u);
        // Without this a run that drew no box the search recognises would pass.
        EXPECT_GT(checking.boxes(), 10u);
    }
}

// The captions of a growth's steps fit a picture 512 pixels wide: 64
// characters of the picture's font, with the widest values.
TEST(EnglishScreens, EveryCaptionFitsThePicture) {
    const ChosenLanguage english(English);
    // 512 pixels at 8 a character.
    constexpr std::size_t Widest = 64;
    // The highest vertices and weight give the most digits. A tree of 60 vertices has 59 edges,
    // hence steps 58 and 59 of 59 below.
    const StepEdge edge{60, 59, 65535};
    for (const std::string_view typed : {"", "59"}) {
        for (const uint8_t step : {uint8_t{58}, uint8_t{59}}) {
            EXPECT_LE(stepCaption(step, 59, edge, typed).bytes().size(), Widest) << typed << step;
        }
    }
    // Only Prim's steps after the first choose from the lowest tree vertex.
    struct Reason {
        StepReason reason;
        // The tie rules that can go with this reason; other pairs are left out, so a caption that
        // cannot appear is not held to the width.
        std::vector<TieRule> rules;
    };
    const Reason reasons[] = {
        {StepReason::LightestInGraph, {TieRule::FirstTyped, TieRule::Named}},
        {StepReason::LightestLeavingTree, {TieRule::FirstTyped, TieRule::LowestTreeVertex, TieRule::Named}},
        {StepReason::LightestWithoutCycle, {TieRule::FirstTyped, TieRule::Named}},
    };
    for (const Reason& r : reasons) {
        for (const TieRule rule : r.rules) {
            for (const uint16_t asLight : {uint16_t{1}, MaxTypedEdges}) {
                for (const bool passedOver : {false, true}) {
                    const StepFacts facts{asLight, rule, passedOver};
                    EXPECT_LE(reasonCaption(r.reason, false, facts).bytes().size(), Widest)
                        << reasonCaption(r.reason, false, facts).bytes();
                }
            }
        }
    }
    // The flag that was false in the loops is tried here with the one reason it is paired with,
    // and with default facts.
    EXPECT_LE(reasonCaption(StepReason::LightestLeavingTree, true, {}).bytes().size(), Widest);
    for (const std::string_view row : {LegendInTree, LegendNewEdge, LegendLookedAt, LegendClosesCycle, LegendLeftOut}) {
        EXPECT_LE((CaptionText() << row).bytes().size(), graphics::Legend::Row::TextCapacity) << row;
    }
    for (const std::string_view heading : {WorkingGraphEdges, WorkingLeavingEdges, WorkingByWeight}) {
        EXPECT_LE((CaptionText() << heading).bytes().size(), images::WorkingStripWidth) << heading;
    }
}

TEST(EnglishScreens, TheHelpIsEnglishAndNoLineIsWiderThanTheScreen) {
    const ChosenLanguage english(English);
    const std::string_view help = usageText();
    EXPECT_TRUE(help.starts_with("Usage: ostov [--graphics MODE]")) << help;
    EXPECT_NE(help.find("  --lang ru|en             the language"), std::string_view::npos);
    // Each line, the last included, is taken to end with a line break, as the next one starts just
    // after it.
    for (std::size_t start = 0; start < help.size();) {
        const std::size_t end = help.find('\n', start);
        // Characters are counted, not bytes, because one outside ASCII takes several bytes but one
        // column.
        EXPECT_LE(utf8Length(help.substr(start, end - start)), 80u) << help.substr(start, end - start);
        start = end + 1;
    }
}

// A report saved in English: its comments English, its passes numbered on
// from either language's, its torn record found and cut whatever the
// language of either run, and its graphs read back.
TEST(EnglishReports, ARecordInEnglishIsNumberedOnReadBackAndFoundTorn) {
    constexpr std::string_view Time = "2024-09-02 08:30:00";
    const FileGraph path{2, {{1, 2, 3}}};
    // Built before English is chosen, so its heading is Russian; the rows are passed in as
    // finished text.
    const std::string russian = passRecord(1, Time, path, "Ребро {1,2} имеет длину 3\nСумма длин ребер = 3\n");
    std::string english;
    {
        const ChosenLanguage chosen(English);
        // The rows must be formed inside this block too, as RowText takes the words of the
        // language in force.
        english = passRecord(
            2, Time, path,
            std::string(RowText(EdgeRow, {1, 2, 3}).view()) + "\n" + std::string(RowText(TotalRow, {3}).view()) + "\n");
    }
    EXPECT_EQ(english, "# Pass 2, 2024-09-02 08:30:00\n2\n1 2 3\n# Edge {1,2} has length 3\n# Total length = 3\n\n");

    // A third record with no ending yet; the cases add different endings to it.
    const std::string head = "# Pass 3, t\n2\n1 2 3\n# Edge {1,2} has length 3\n";
    const auto third = [&](std::optional<uint32_t> pass) {
        return TornRecord{russian.size() + english.size(), 13, pass};
    };
    struct Case {
        std::string what;
        std::string text;
        uint32_t highest;
        std::optional<TornRecord> torn;
    };
    // A pass number counts once the comma after it is there. "# Pass 3, t" raises the highest to 3
    // even though its record is torn, but "# Pass 31" might be the start of a longer number, so
    // the highest stays 2 and the torn record has no number.
    const Case cases[] = {
        {"Russian, then English", russian + english, 2, std::nullopt},
        {"English, then Russian", english + passRecord(3, Time, path, "Сумма длин ребер = 3\n"), 3, std::nullopt},
        {"ended by no tree", russian + english + "# Pass 3, t\n2\n# The graph is not connected: no spanning tree\n\n",
         3, std::nullopt},
        {"ended by the verdict",
         russian + english + head + "# Total length = 3\n# No other tree has the same length\n\n", 3, std::nullopt},
        {"ended by another tree", russian + english + head + "# edge {1,3} instead of {2,3}\n\n", 3, std::nullopt},
        {"ended by the score", russian + english + head + "# Right first time: 1 of 1\n\n", 3, std::nullopt},
        {"cut before the blank line", russian + english + head + "# Total length = 3\n", 3, third(3)},
        {"only its pass line", russian + english + "# Pass 3, t\n", 3, third(3)},
        {"its pass line cut in the number", russian + english + "# Pass 31", 2, third(std::nullopt)},
        {"its pass line cut in a word", russian + english + "# Pa", 2, third(std::nullopt)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PassLines lines;
        lines.feed(c.text);
        EXPECT_EQ(lines.highest(), c.highest);
        EXPECT_EQ(lines.tornRecord(), c.torn);
    }

    // Both records hold the same graph, so the file read back must equal one with that graph added
    // twice, whatever the language of the comment lines.
    GraphFile both;
    both.add(path);
    both.add(path);
    const auto read = readGraphText(russian + english, "r.txt");
    ASSERT_TRUE(read) << read.error().line();
    EXPECT_EQ(*read, both);
    const ChosenLanguage chosen(English);
    const auto torn = readGraphText(russian + english + "# Pass 3, t\n2\n1 2", "r.txt");
    ASSERT_FALSE(torn);
    EXPECT_EQ(torn.error().line(), "r.txt:13: the record of pass 3 is torn: its end is not in the file");
}

}  // namespace
}  // namespace ostov
