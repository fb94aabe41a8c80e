/*
 * Draws frames, buttons and windows through the console, and works out their sizes when the words
 * are not Russian. The line writers start at the cursor and end the line, so a box is its top, its
 * rows and its bottom called in that order. The fitting functions return the Russian geometry
 * unchanged in Russian; otherwise they keep a width as even or odd as the Russian one, so that
 * halving the difference is exact.
 */
#include "console/text_box.h"

#include <algorithm>

#include "console/console_texts.h"
#include "console/language.h"
#include "console/utf8.h"

namespace ostov {
namespace {

// Each character is a string because a box character takes several bytes in UTF-8.
struct RuleCharacters {
    std::string_view topLeft, across, topRight, down, bottomLeft, bottomRight;
};

constexpr RuleCharacters charactersOf(Rules rules) {
    switch (rules) {
        case Rules::Single: return {"┌", "─", "┐", "│", "└", "┘"};
        case Rules::Double: return {"╔", "═", "╗", "║", "╚", "╝"};
        case Rules::DoubleAcross: return {"╒", "═", "╕", "│", "╘", "╛"};
    }
    // Reached only by a value outside the enumeration; the frame's characters are then empty.
    return {};
}

void repeat(Console& console, std::string_view character, uint8_t count) {
    for (uint8_t i = 0; i < count; ++i) console.writeText(character, 0);
}

// Between two buttons.
constexpr uint8_t ButtonGap = 4;

void writeBlanks(Console& console, uint8_t count) { console.writeText("", count); }

void writeRule(Console& console, const Frame& frame, std::string_view left, std::string_view right) {
    writeBlanks(console, frame.margin);
    console.writeText(left, 0);
    repeat(console, charactersOf(frame.rules).across, frame.width);
    console.writeText(right, 0);
    console.writeLine();
}

}  // namespace

void writeFrameTop(Console& console, const Frame& frame) {
    writeRule(console, frame, charactersOf(frame.rules).topLeft, charactersOf(frame.rules).topRight);
}

void writeFrameTop(Console& console, const Frame& frame, BoxRow title) {
    const RuleCharacters characters = charactersOf(frame.rules);
    writeBlanks(console, frame.margin);
    console.writeText(characters.topLeft, 0);
    repeat(console, characters.across, title.indent);
    console.writeText(" ", 0);
    console.writeText(title.words, 0);
    console.writeText(" ", 0);
    // The title takes its indent, its words and the two blanks: in a width of 20, an indent of 2
    // and 5 letters use 9 cells and leave 11 for the rule. Longer words leave none, and the test
    // keeps the subtraction from going below zero.
    const auto used = static_cast<uint8_t>(title.indent + utf8Length(title.words) + 2);
    repeat(console, characters.across, static_cast<uint8_t>(frame.width > used ? frame.width - used : 0));
    console.writeText(characters.topRight, 0);
    console.writeLine();
}

void writeFrameRow(Console& console, const Frame& frame, BoxRow row) {
    writeFrameRowWith(console, frame, [&] {
        writeBlanks(console, row.indent);
        console.writeText(row.words, 0);
        // Counted in characters, not bytes, since closeFrameRow pads by screen cells.
        return row.indent + utf8Length(row.words);
    });
}

void writeFrameBottom(Console& console, const Frame& frame) {
    writeRule(console, frame, charactersOf(frame.rules).bottomLeft, charactersOf(frame.rules).bottomRight);
}

void writeFrameDivider(Console& console, const Frame& frame, uint8_t split) {
    writeBlanks(console, frame.margin);
    console.writeText("├", 0);
    repeat(console, "─", split);
    console.writeText("┬", 0);
    // The junction takes one cell of the width: 20 split at 6 gives 6 + 1 + 13. split must be less
    // than the width, or the count wraps in its 8 bits.
    repeat(console, "─", static_cast<uint8_t>(frame.width - split - 1));
    console.writeText("┤", 0);
    console.writeLine();
}

void writeSplitFrameRow(Console& console, const Frame& frame, uint8_t split) {
    writeFrameRowWith(console, frame, [&] {
        writeBlanks(console, split);
        console.writeText("│", 0);
        // The bar counts as one cell beside the blanks before it.
        return split + std::size_t{1};
    });
}

void openFrameRow(Console& console, const Frame& frame) {
    writeBlanks(console, frame.margin);
    console.writeText(charactersOf(frame.rules).down, 0);
}

void closeFrameRow(Console& console, const Frame& frame, std::size_t insideCells) {
    // A row already full gets no blanks; without the test the unsigned difference would wrap to a
    // huge count.
    if (insideCells < frame.width) writeBlanks(console, static_cast<uint8_t>(frame.width - insideCells));
    console.writeText(charactersOf(frame.rules).down, 0);
    console.writeLine();
}

void writeBox(Console& console, const FramedBox& box) {
    writeFrameTop(console, box.frame);
    for (const BoxRow& row : box.rows) writeFrameRow(console, box.frame, row);
    writeFrameBottom(console, box.frame);
}

// The three lines of the screen's buttons.
static void writeButtonLines(Console& console, uint8_t margin, std::span<const std::string_view> buttons) {
    const RuleCharacters characters = charactersOf(Rules::Single);
    // The top rule, the words, the bottom rule.
    for (int line = 0; line < 3; ++line) {
        // Each pass writes one line across all the buttons, because the output runs from the
        // cursor and does not go back up to draw the next button.
        writeBlanks(console, margin);
        bool first = true;
        for (const std::string_view words : buttons) {
            if (!first) writeBlanks(console, ButtonGap);
            first = false;
            const auto width = static_cast<uint8_t>(utf8Length(words));
            if (line == 1) {
                console.writeText(characters.down, 0);
                console.writeText(words, 0);
                console.writeText(characters.down, 0);
            } else {
                console.writeText(line == 0 ? characters.topLeft : characters.bottomLeft, 0);
                repeat(console, characters.across, width);
                console.writeText(line == 0 ? characters.topRight : characters.bottomRight, 0);
            }
        }
        console.writeLine();
    }
}

void writeButtons(Console& console, uint8_t margin, std::span<const std::string_view> buttons) {
    console.writeScreenOnly([&] { writeButtonLines(console, margin, buttons); });
    // The lines have the buttons as one question, answered on its line.
    bool first = true;
    for (const std::string_view words : buttons) {
        if (!first) console.writeWords(ButtonsBetween);
        first = false;
        console.writeWords(words);
    }
    // Written even when there are no buttons.
    console.writeWords(ButtonsEnd);
}

bool boxesFitWords() { return currentLanguage() != Russian; }

// The width, or the one above it, of the same evenness as in Russian: the
// middle column stays.
std::size_t sameEvenness(std::size_t width, std::size_t own) { return width % 2 == own % 2 ? width : width + 1; }

uint8_t fittedWidth(uint8_t ownWidth, std::size_t needed) {
    if (!boxesFitWords()) return ownWidth;
    // WidestInside is 76, so starting from 75 the cap is 75 for an odd Russian width and 76 for an
    // even one: rounding up never passes the limit.
    const std::size_t widest = sameEvenness(WidestInside - 1, ownWidth);
    return static_cast<uint8_t>(std::min(sameEvenness(needed, ownWidth), widest));
}

Frame fittedFrame(const Frame& own, std::size_t needed) {
    Frame frame = own;
    frame.width = fittedWidth(own.width, needed);
    // With a margin of 5 and a width of 40 fitted to 32, the margin becomes 9 and the middle stays
    // at 25. A frame grown too wide for its margin stops at 0 and its middle moves right.
    frame.margin = static_cast<uint8_t>(std::max(0, own.margin + (own.width - frame.width) / 2));
    return frame;
}

TextWindow fittedWindow(const TextWindow& own, std::size_t columns) {
    if (!boxesFitWords()) return own;
    const int ownColumns = own.x2 - own.x1 + 1;
    // The cap is 79 or 80 columns, whichever matches the evenness of the Russian window.
    const int wide = static_cast<int>(std::min(sameEvenness(columns, static_cast<std::size_t>(ownColumns)),
                                               sameEvenness(ScreenWidth - 1, ownColumns)));
    // Columns 21 to 60 fitted to 51 become 52 wide, from 15 to 66, about the same middle. Near a
    // screen edge the clamp gives up the centring to keep both sides on the screen.
    const int left = std::clamp(own.x1 + (ownColumns - wide) / 2, 1, ScreenWidth - wide + 1);
    TextWindow window = own;
    window.x1 = static_cast<uint8_t>(left);
    window.x2 = static_cast<uint8_t>(left + wide - 1);
    return window;
}

std::size_t buttonsColumns(std::span<const std::string_view> buttons) {
    // Starts with the blank on either side; each button then adds its words and two side rules.
    // Words of 2 and 3 letters give 2 + 4 + 5 and a gap of 4, 15 in all.
    std::size_t columns = 2;
    for (const std::string_view words : buttons) columns += utf8Length(words) + 2;
    // The test for an empty list keeps size() - 1 from wrapping.
    return columns + ButtonGap * (buttons.empty() ? 0 : buttons.size() - 1);
}

BoxRow centredRow(uint8_t width, BoxRow own) {
    if (!boxesFitWords()) return own;
    const std::size_t length = utf8Length(own.words);
    // An odd blank goes to the right: 7 letters in 20 get 6 before and 7 after. Words wider than
    // the frame start at its edge.
    return {static_cast<uint8_t>(length < width ? (width - length) / 2 : 0), own.words};
}

// The window and colours are set before clearing, so that the clearing applies to this window in
// these colours.
void openTextWindow(Console& console, const TextWindow& window) {
    console.setWindow(window.x1, window.y1, window.x2, window.y2);
    console.setTextColor(window.textColor);
    console.setTextBackground(window.background);
    console.clearWindow();
    console.gotoXY(1, 2);
}

}  // namespace ostov
