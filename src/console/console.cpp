#include "console/console.h"

#include <algorithm>

#include "console/cp866.h"
#include "console/decimal.h"
#include "console/key_codes.h"
#include "console/number_token.h"
#include "console/program_stop.h"
#include "console/utf8.h"

namespace ostov {
namespace {

bool isBlank(uint8_t ch) { return ch == ' ' || ch == key::Tab; }

uint8_t textLength(std::string_view text) {
    uint8_t length = 0;
    while (!text.empty()) {
        takeUtf8(text);
        ++length;
    }
    return length;
}

}  // namespace

Console::Console(Device& device) : device_(device) {}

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
    const uint8_t blink = color >= 16 ? BlinkBit : 0;
    attr_ = static_cast<uint8_t>((attr_ & BackgroundBits) | (color & ForegroundBits) | blink);
}

void Console::setTextBackground(uint8_t color) {
    const auto background = static_cast<uint8_t>((color << BackgroundShift) & BackgroundBits);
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
    while (!text.empty()) {
        const auto ch = unicodeToCp866(takeUtf8(text));
        putCell(ch ? *ch : '?');
    }
}

void Console::writeNumber(int32_t value, uint8_t width) { writeText(Decimal(value).view(), width); }

void Console::writeChar(char ch, uint8_t width) { writeText({&ch, 1}, width); }

void Console::writeLine() { newLine(); }

uint8_t Console::readKey() {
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

std::optional<int32_t> Console::readNumber() {
    for (;;) {
        while (linePosition_ < lineLength_ && isBlank(line_[linePosition_])) ++linePosition_;
        if (linePosition_ < lineLength_) break;
        typeLine();
    }
    const uint8_t start = linePosition_;
    while (linePosition_ < lineLength_ && !isBlank(line_[linePosition_])) ++linePosition_;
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

void Console::present() { device_.present(screen_, cursor()); }

KeyEvent Console::waitKey() {
    present();
    const KeyEvent key = device_.nextKey();
    if (key.kind == KeyKind::Break || key.kind == KeyKind::EndOfInput) writeCaretCAndStop();
    return key;
}

void Console::stopIfAsked() {
    if (device_.breakPending()) writeCaretCAndStop();
}

void Console::writeCaretCAndStop() {
    writeText("^C", 0);
    writeLine();
    throw ProgramStop(ExitCode::Break);
}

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
    for (;;) {
        const KeyEvent key = waitKey();
        if (key.kind != KeyKind::Character) continue;
        const uint8_t ch = key.code;
        if (ch == key::Enter) {
            newLine();
            return;
        }
        if (ch == key::Backspace) {
            if (lineLength_ > 0) eraseLastTyped();
        } else if (ch == key::Escape) {
            while (lineLength_ > 0) eraseLastTyped();
        } else if ((ch >= ' ' || ch == key::Tab) && lineLength_ < MaxLineLength) {
            line_[lineLength_++] = ch;
            putCell(ch == key::Tab ? ' ' : ch);
        }
    }
}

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
