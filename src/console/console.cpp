/*
 * Keeps a text screen in memory and, in lines mode, collects the same output as words. Written
 * text goes through putCell into screen_ and, while capturing, into words_; a line end or a
 * question moves words_, trimmed, into lines_, and present hands the screen and then lines_ to the
 * device. Keys come in through waitKey, which presents first and throws ProgramStop on a break or
 * the end of input. A line typed for numbers stays in line_, from which readNumber takes one token
 * a call.
 */
#include "console/console.h"

#include <algorithm>

#include "console/console_texts.h"
#include "console/cp866.h"
#include "console/decimal.h"
#include "console/key_codes.h"
#include "console/number_token.h"
#include "console/program_stop.h"
#include "console/text_pattern.h"
#include "console/utf8.h"

namespace ostov {
namespace {

bool isBlank(uint8_t ch) { return ch == ' ' || ch == key::Tab; }

// Counts characters, not bytes, so that padding comes out right for Cyrillic; the count is one
// byte, so a text must stay under 256 characters.
uint8_t textLength(std::string_view text) {
    uint8_t length = 0;
    while (!text.empty()) {
        takeUtf8(text);
        ++length;
    }
    return length;
}

// The box characters of text_box.h's frames, which the lines leave out.
bool isBoxCharacter(char32_t ch) { return ch >= U'\u2500' && ch <= U'\u257F'; }

void appendUtf8(std::string& out, char32_t ch) {
    char bytes[4];
    out.append(bytes, putUtf8(ch, bytes));
}

// What a line typed shows as words: its characters, a Tab as a blank, no
// control character (an Esc that answered a menu).
void appendTyped(std::string& out, const uint8_t* typed, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (typed[i] == key::Tab) {
            out += ' ';
        } else if (typed[i] >= ' ') {
            appendUtf8(out, cp866ToUnicode(typed[i]));
        }
    }
}

// The keys that end the program at a menu besides Esc: q, and the key of q
// on the Russian layout, й (code page 866).
constexpr std::array<uint8_t, 4> QuitLetters = {'q', 'Q', 0xA9, 0x89};

}  // namespace

Console::Console(Device& device, ConsoleOutput output) : device_(device), output_(output) {}

void Console::setWindow(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) {
    // An impossible rectangle leaves the window as it is.
    if (x1 < 1 || y1 < 1 || x1 > x2 || y1 > y2 || x2 > ScreenWidth || y2 > ScreenHeight) return;
    left_ = x1;
    top_ = y1;
    right_ = x2;
    bottom_ = y2;
    x_ = 1;
    y_ = 1;
}

void Console::setTextColor(uint8_t color) {
    // Blinking is set anew each time: 20 gives Red blinking, and a later 4 turns the blinking off.
    const uint8_t blink = color >= 16 ? BlinkBit : 0;
    attr_ = static_cast<uint8_t>((attr_ & BackgroundBits) | (color & ForegroundBits) | blink);
}

void Console::setTextBackground(uint8_t color) {
    const auto background = static_cast<uint8_t>((color << BackgroundShift) & BackgroundBits);
    // Unlike setTextColor, this leaves blinking as it was.
    attr_ = static_cast<uint8_t>((attr_ & (ForegroundBits | BlinkBit)) | background);
}

void Console::clearWindow() {
    for (uint8_t y = top_; y <= bottom_; ++y) {
        for (uint8_t x = left_; x <= right_; ++x) screen_.cellAt(x, y) = {' ', attr_};
    }
    x_ = 1;
    y_ = 1;
}

void Console::blankScreen() { screen_.cells.fill(Cell{' ', DefaultAttribute}); }

void Console::gotoXY(int32_t x, int32_t y) {
    if (x < 1 || y < 1 || x > windowWidth() || y > windowHeight()) return;
    x_ = static_cast<uint8_t>(x);
    y_ = static_cast<uint8_t>(y);
}

uint8_t Console::whereX() const { return x_; }
uint8_t Console::whereY() const { return y_; }

void Console::writeText(std::string_view text, uint8_t width) {
    for (uint8_t length = textLength(text); length < width; ++length) putCell(' ');
    if (capturing()) {
        for (std::string_view rest = text; !rest.empty();) {
            // Taken from the UTF-8 text, so the lines keep characters that the code page lacks and
            // the screen shows as '?'.
            const char32_t ch = takeUtf8(rest);
            if (!isBoxCharacter(ch)) appendUtf8(words_, ch);
        }
    }
    while (!text.empty()) {
        const auto ch = unicodeToCp866(takeUtf8(text));
        putCell(ch ? *ch : '?');
    }
}

void Console::writeNumber(int32_t value, uint8_t width) { writeText(Decimal(value).view(), width); }

// The one byte is read as UTF-8, so ch has to be ASCII.
void Console::writeChar(char ch, uint8_t width) { writeText({&ch, 1}, width); }

void Console::writeLine() {
    // A wrap at the window's edge calls newLine alone, so wrapped text stays one line of words.
    newLine();
    if (capturing()) endWordsLine();
}

void Console::writeWords(std::string_view words) {
    if (writesLines()) words_ += words;
}

void Console::writeWordsLine(std::string_view words) {
    if (!writesLines()) return;
    words_ += words;
    endWordsLine();
}

void Console::refuse(std::string_view why, std::initializer_list<int64_t> values) {
    if (!writesLines()) {
        device_.ringBell();
        return;
    }
    if (why.empty()) return;
    endWordsLine();
    forEachPiece(
        why, [this](std::string_view words) { words_ += words; },
        [&](std::size_t index) {
            if (index < values.size()) words_ += Decimal(values.begin()[index]).view();
        });
    endWordsLine();
}

std::string Console::takeWords() {
    constexpr std::string_view Blanks = " \t";
    std::string words;
    const std::size_t first = words_.find_first_not_of(Blanks);
    // For "  ok " first is 2 and the last non-blank is at 3, so two characters are kept; blanks
    // alone give an empty string.
    if (first != std::string::npos) words = words_.substr(first, words_.find_last_not_of(Blanks) + 1 - first);
    words_.clear();
    return words;
}

void Console::endWordsLine() {
    const std::string words = takeWords();
    if (words.empty()) return;
    lines_ += words;
    lines_ += '\n';
}

void Console::sendPrompt(std::string_view prompt) {
    if (prompt.empty()) return;
    lines_ += prompt;
    lines_ += ' ';
}

void Console::echoTyped(const uint8_t* typed, std::size_t length) {
    // A terminal's line editing has shown the line and its end already.
    if (device_.echoesTyping()) return;
    appendTyped(lines_, typed, length);
    lines_ += '\n';
}

void Console::echoTakenAhead(std::string_view prompt, const uint8_t* token, std::size_t length) {
    if (prompt.empty()) return;
    lines_ += prompt;
    lines_ += ' ';
    appendTyped(lines_, token, length);
    lines_ += '\n';
}

uint8_t Console::readKeyLine() {
    std::string prompt = takeWords();
    if (prompt.empty()) prompt = GoOnQuestion;
    sendPrompt(prompt);
    std::array<uint8_t, MaxLineLength> typed{};
    std::size_t length = 0;
    for (;;) {
        const KeyEvent key = waitKey();
        if (key.kind != KeyKind::Character) continue;
        if (key.code == key::Enter) break;
        if (key.code == key::Backspace) {
            if (length > 0) --length;
        } else if (length < typed.size()) {
            typed[length++] = key.code;
        }
    }
    echoTyped(typed.data(), length);
    // Tested before the trimming: Esc counts only as the first byte typed, whatever follows it.
    if (length > 0 && typed[0] == key::Escape) return key::Escape;
    std::size_t first = 0, past = length;
    while (first < past && isBlank(typed[first])) ++first;
    while (past > first && isBlank(typed[past - 1])) --past;
    if (first == past) return key::Enter;
    // Only a lone quit letter, blanks around it allowed, becomes Esc; "quit" gives its first
    // letter.
    if (past - first == 1 && std::find(QuitLetters.begin(), QuitLetters.end(), typed[first]) != QuitLetters.end()) {
        return key::Escape;
    }
    return typed[0];
}

uint8_t Console::readKey() {
    if (writesLines()) return readKeyLine();
    if (pendingScanCode_) {
        const uint8_t code = *pendingScanCode_;
        pendingScanCode_.reset();
        return code;
    }
    const KeyEvent key = waitKey();
    if (key.kind == KeyKind::Extended) {
        pendingScanCode_ = key.code;
        return 0;
    }
    return key.code;
}

// With "12 40" typed, the first call returns 12 and the second takes 40 from line_ without waiting
// for a key. When only blanks are left, a new line is typed, again and again until one holds a
// token.
std::optional<int32_t> Console::readNumber() {
    if (writesLines()) prompt_ = takeWords();
    bool typed = false;
    for (;;) {
        while (linePosition_ < lineLength_ && isBlank(line_[linePosition_])) ++linePosition_;
        if (linePosition_ < lineLength_) break;
        typeLine();
        typed = true;
    }
    const uint8_t start = linePosition_;
    while (linePosition_ < lineLength_ && !isBlank(line_[linePosition_])) ++linePosition_;
    // The number was left from an earlier line, so typeLine has sent no prompt and no echo for it.
    if (writesLines() && !typed) echoTakenAhead(prompt_, line_.data() + start, linePosition_ - start);
    const std::string_view token(reinterpret_cast<const char*>(line_.data()) + start, linePosition_ - start);
    const auto value = parseNumberToken(token);
    if (!value) linePosition_ = lineLength_;  // a typo drops the rest of its line
    return value;
}

bool Console::numberPending() const {
    for (uint8_t i = linePosition_; i < lineLength_; ++i) {
        if (!isBlank(line_[i])) return true;
    }
    return false;
}

void Console::present() {
    device_.present(screen_, cursor());
    if (lines_.empty()) return;
    // A moved-from string may hold anything, so the clear is what keeps these lines from going out
    // twice.
    const std::string lines = std::move(lines_);
    lines_.clear();
    device_.writeLines(lines);
}

KeyEvent Console::waitKey() {
    // Presenting first puts the question out before the wait for its answer.
    present();
    const KeyEvent key = device_.nextKey();
    if (key.kind == KeyKind::Break || key.kind == KeyKind::EndOfInput) writeCaretCAndStop(key.kind);
    return key;
}

void Console::stopIfAsked() {
    if (device_.breakPending()) writeCaretCAndStop(KeyKind::Break);
}

// Only fills screen_ and lines_: the throw comes without a present, so what is written here shows
// only if one follows.
void Console::writeCaretCAndStop(KeyKind kind) {
    writeScreenOnly([this] {
        writeText("^C", 0);
        writeLine();
    });
    if (writesLines()) {
        endWordsLine();
        // A terminal's own line editing has written the ^C of the key.
        lines_ += kind == KeyKind::Break && device_.echoesTyping() ? "\n" : "^C\n";
    }
    throw ProgramStop(ExitCode::Break);
}

// Both positions are 1-based, hence the - 1: column 1 of a window whose left_ is 10 is screen
// column 10. The wrap comes as soon as the last column is filled, so a character in the window's
// bottom right cell scrolls it at once.
void Console::putCell(uint8_t ch) {
    screen_.cellAt(left_ + x_ - 1, top_ + y_ - 1) = {ch, attr_};
    if (x_ < windowWidth()) {
        ++x_;
    } else {
        newLine();
    }
}

void Console::newLine() {
    x_ = 1;
    if (y_ < windowHeight()) {
        ++y_;
    } else {
        scrollWindowUp();
    }
}

void Console::scrollWindowUp() {
    ++scrolledRows_;
    for (uint8_t y = top_; y < bottom_; ++y) {
        const Cell* below = &screen_.cellAt(left_, y + 1);
        // Rows are copied from the top down, so each is read before it is overwritten; the
        // pointers rely on a row's cells lying side by side.
        std::copy(below, below + windowWidth(), &screen_.cellAt(left_, y));
    }
    Cell* last = &screen_.cellAt(left_, bottom_);
    std::fill(last, last + windowWidth(), Cell{' ', attr_});
}

void Console::typeLine() {
    // A second code still pending from an extended key is not part of the line.
    pendingScanCode_.reset();
    lineLength_ = 0;
    linePosition_ = 0;
    // Lines: asked again after an empty line, as the screen keeps its place.
    if (writesLines()) sendPrompt(prompt_);
    for (;;) {
        const KeyEvent key = waitKey();
        if (key.kind != KeyKind::Character) continue;
        const uint8_t ch = key.code;
        if (ch == key::Enter) {
            // newLine and not writeLine: in lines mode the typed line gets its end from echoTyped
            // or from the terminal.
            newLine();
            if (writesLines()) echoTyped(line_.data(), lineLength_);
            return;
        }
        if (ch == key::Backspace) {
            if (lineLength_ > 0) eraseLastTyped();
        } else if (ch == key::Escape) {
            while (lineLength_ > 0) eraseLastTyped();
        } else if ((ch >= ' ' || ch == key::Tab) && lineLength_ < MaxLineLength) {
            // Each byte stored takes one cell, a Tab too, which eraseLastTyped relies on when it
            // steps back one cell per byte. Characters beyond a full line are dropped.
            line_[lineLength_++] = ch;
            putCell(ch == key::Tab ? ' ' : ch);
        }
    }
}

// Callers check that lineLength_ is above 0, since a decrement from 0 would wrap to 255. From
// column 1 the cursor goes back to the last column of the row above, where a wrapped line came
// from; in the window's top left corner it stays.
void Console::eraseLastTyped() {
    --lineLength_;
    if (x_ > 1) {
        --x_;
    } else if (y_ > 1) {
        --y_;
        x_ = windowWidth();
    }
    screen_.cellAt(left_ + x_ - 1, top_ + y_ - 1) = {' ', attr_};
}

}  // namespace ostov
