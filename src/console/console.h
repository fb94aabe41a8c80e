#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/colours.h"
#include "console/device.h"
#include "console/screen.h"

namespace ostov {

// The 80 x 25 text console: a screen model with an active window, colours
// and a cursor, and keyboard input through a Device. Positions are 1-based
// and relative to the active window.
class Console {
public:
    static constexpr uint8_t MaxLineLength = 126;

    explicit Console(Device& device);

    void setWindow(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2);
    void setTextColor(uint8_t color);       // 16 and up: color & 15, blinking
    void setTextBackground(uint8_t color);  // keeps the low three bits
    void setTextColor(Colour colour) { setTextColor(colourCode(colour)); }
    void setTextBackground(Colour colour) { setTextBackground(colourCode(colour)); }
    // The attribute the next character is written in, to be set back whole.
    uint8_t textAttribute() const { return attr_; }
    void setTextAttribute(uint8_t attr) { attr_ = attr; }
    void clearWindow();
    // Every cell of the screen a blank in light grey on black; the window,
    // colours and cursor stay as they are.
    void blankScreen();
    void gotoXY(int32_t x, int32_t y);  // ignored outside the window
    uint8_t whereX() const;
    uint8_t whereY() const;
    // How many rows the window's content has scrolled up so far: a row
    // remembered earlier is that many rows higher now.
    uint32_t scrolledRows() const { return scrolledRows_; }

    // Texts are UTF-8 in the source; each character is stored as its code
    // page 866 byte. A width larger than the length is filled with leading
    // blanks.
    void writeText(std::string_view text, uint8_t width);
    void writeNumber(int32_t value, uint8_t width);
    void writeChar(char ch, uint8_t width);
    void writeLine();

    // One key without echo. A key without a character gives 0, and the next
    // call gives its scan code at once.
    uint8_t readKey();

    // The next number of the typed input, or nothing when the token was not
    // a number (the rest of its line is then dropped).
    std::optional<int32_t> readNumber();
    // Whether the typed line still holds a token for the next readNumber.
    bool numberPending() const;
    // Drops what is left of the typed line: the next readNumber types anew.
    void dropTypedLine() { linePosition_ = lineLength_; }
    // Tells the user that the value typed was refused (the prompt is then
    // drawn again in place).
    void refuse() { device_.ringBell(); }

    // Sends the current screen to the device (the terminal shows it).
    void present();

    // For work that runs long between key waits: stops the program as the
    // next key wait would, where a stop signal or Ctrl+Break has come.
    void stopIfAsked();

    const Screen& screen() const { return screen_; }
    ScreenPosition cursor() const {
        return {static_cast<uint8_t>(left_ + x_ - 1), static_cast<uint8_t>(top_ + y_ - 1)};
    }

private:
    KeyEvent waitKey();
    // For Ctrl+Break, and for the end of input, after which no key can come.
    [[noreturn]] void writeCaretCAndStop();
    void putCell(uint8_t ch);
    void newLine();
    void scrollWindowUp();
    void typeLine();
    void eraseLastTyped();
    uint8_t windowWidth() const { return right_ - left_ + 1; }
    uint8_t windowHeight() const { return bottom_ - top_ + 1; }

    Device& device_;
    Screen screen_{};
    uint8_t left_ = 1, top_ = 1, right_ = ScreenWidth, bottom_ = ScreenHeight;
    uint8_t x_ = 1, y_ = 1;  // relative to the window
    uint8_t attr_ = DefaultAttribute;
    uint32_t scrolledRows_ = 0;
    std::optional<uint8_t> pendingScanCode_;
    std::array<uint8_t, MaxLineLength> line_{};
    uint8_t lineLength_ = 0;
    uint8_t linePosition_ = 0;
};

}  // namespace ostov
