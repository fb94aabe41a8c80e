#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "console/device.h"
#include "console/screen.h"

namespace ostov {

// Where what the console writes goes: the screen, or lines of words for a
// screen reader, a braille display or a log (--plain).
enum class ConsoleOutput : uint8_t {
    Screen,
    // The screen is kept as ever but not shown: its words go out as lines
    // (text_box.h's frames and a width's blanks left out), each question as
    // its prompt with the answer typed after it, a line at a time.
    Lines,
};

// The 80 x 25 text console: a screen model with an active window, colours
// and a cursor, and keyboard input through a Device. Positions are 1-based
// and relative to the active window.
class Console {
public:
    static constexpr uint8_t MaxLineLength = 126;

    explicit Console(Device& device, ConsoleOutput output = ConsoleOutput::Screen);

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
    // call gives its scan code at once. In lines, one line typed after the
    // prompt (the words written since the last line end, else GoOnQuestion):
    // an empty line is Enter, a line that begins with Esc or is a q (й on
    // the Russian layout) is Esc, any other its first character.
    uint8_t readKey();

    // The next number of the typed input, or nothing when the token was not
    // a number (the rest of its line is then dropped).
    std::optional<int32_t> readNumber();
    // Whether the typed line still holds a token for the next readNumber.
    bool numberPending() const;
    // Drops what is left of the typed line: the next readNumber types anew.
    void dropTypedLine() { linePosition_ = lineLength_; }
    // Tells the user that the value typed was refused (the prompt is then
    // drawn again in place): the bell on the screen, why in words in lines.
    // why is a texts table's pattern, %k the k-th value; none where the
    // lines never ask (the steps' walk of a picture).
    void refuse(std::string_view why = {}, std::initializer_list<int64_t> values = {});

    // Lines (--plain): whether the console writes them.
    bool writesLines() const { return output_ == ConsoleOutput::Lines; }
    // Words that only the lines have, added to the line being written: a
    // question where the screen has only its place, what a picture shows.
    // Nothing on the screen.
    void writeWords(std::string_view words);
    // The same, ending the line.
    void writeWordsLine(std::string_view words);
    // Writes for the screen alone: the lines have other words there, or none
    // (a row drawn again after a refusal).
    template <typename Writes>
    void writeScreenOnly(Writes&& writes) {
        ++screenOnly_;
        struct Restore {
            uint8_t& depth;
            ~Restore() { --depth; }
        } restore{screenOnly_};
        writes();
    }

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
    [[noreturn]] void writeCaretCAndStop(KeyKind kind);
    // Lines: the words written since the last line end, trimmed; and the
    // output to the device's lines.
    bool capturing() const { return writesLines() && screenOnly_ == 0; }
    std::string takeWords();
    void endWordsLine();
    // The prompt of a question (a blank after it), then the line typed after
    // it; or, for a number typed ahead on an earlier line, the prompt and
    // the number, as if typed there.
    void sendPrompt(std::string_view prompt);
    void echoTyped(const uint8_t* typed, std::size_t length);
    void echoTakenAhead(std::string_view prompt, const uint8_t* token, std::size_t length);
    uint8_t readKeyLine();
    void putCell(uint8_t ch);
    void newLine();
    void scrollWindowUp();
    void typeLine();
    void eraseLastTyped();
    uint8_t windowWidth() const { return right_ - left_ + 1; }
    uint8_t windowHeight() const { return bottom_ - top_ + 1; }

    Device& device_;
    ConsoleOutput output_;
    Screen screen_{};
    uint8_t left_ = 1, top_ = 1, right_ = ScreenWidth, bottom_ = ScreenHeight;
    uint8_t x_ = 1, y_ = 1;  // relative to the window
    uint8_t attr_ = DefaultAttribute;
    uint32_t scrolledRows_ = 0;
    std::optional<uint8_t> pendingScanCode_;
    std::array<uint8_t, MaxLineLength> line_{};
    uint8_t lineLength_ = 0;
    uint8_t linePosition_ = 0;
    // Lines.
    uint8_t screenOnly_ = 0;
    std::string words_;   // since the last line end
    std::string lines_;   // for the device at the next present
    std::string prompt_;  // of the number being read, asked again after an empty line
};

}  // namespace ostov
