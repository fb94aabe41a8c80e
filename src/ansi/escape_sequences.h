#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Every control sequence the program sends to the terminal, named once.
namespace ostov::ansi::sequence {

inline constexpr std::string_view CarriageReturn = "\r";
inline constexpr std::string_view NextLine = "\r\n";
inline constexpr std::string_view ClearScreen = "\x1b[2J";
inline constexpr std::string_view CursorHome = "\x1b[H";
inline constexpr std::string_view ShowCursor = "\x1b[?25h";
inline constexpr std::string_view HideCursor = "\x1b[?25l";
inline constexpr std::string_view ResetAttributes = "\x1b[0m";
// ResetAttributes, ClearScreen, CursorHome: a blank screen in the default
// colours, written from its top-left cell.
inline constexpr std::string_view ResetClearHome = "\x1b[0m\x1b[2J\x1b[H";
inline constexpr std::string_view QueryCellSize = "\x1b[16t";           // answer: CSI 6 ; height ; width t
inline constexpr std::string_view QueryDeviceAttributes = "\x1b[c";     // answer: CSI ? attributes c
inline constexpr std::string_view QuerySixelGeometry = "\x1b[?2;4;0S";  // answer: CSI ? 2 ; 0 ; width ; height S
// A one-pixel image that is checked and never kept; answer: APC G i=31 ; OK ST
// where the image protocol is understood, nothing where it is not.
inline constexpr std::string_view QueryKittyGraphics = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
inline constexpr std::string_view Backspace = "\b";
inline constexpr std::string_view EraseToLineEnd = "\x1b[K";  // with the current background where bce holds
inline constexpr std::string_view EraseBelow = "\x1b[J";      // from the cursor to the end of the window
inline constexpr std::string_view LineFeed = "\n";            // on the scrolling region's last row: scrolls it
inline constexpr std::string_view ResetScrollRegion = "\x1b[r";

// The strings that carry pictures: each an introducer, its payload, a terminator.
inline constexpr std::string_view StringTerminator = "\x1b\\";    // ends a device control or program command
inline constexpr std::string_view Bell = "\a";                    // ends an operating system command too
inline constexpr std::string_view KittyGraphicsStart = "\x1b_G";  // application program command G
// Device control string for sixels: 1:1 pixel aspect, and pixels that no
// colour sets are left alone.
inline constexpr std::string_view SixelStart = "\x1bP9;1q";
inline constexpr std::string_view InlineFileStart = "\x1b]1337;File=inline=1";  // operating system command 1337

// Parameters of Select Graphic Rendition.
namespace sgr {
inline constexpr uint8_t Reset = 0;
inline constexpr uint8_t Bold = 1;
inline constexpr uint8_t Blink = 5;
inline constexpr uint8_t Reverse = 7;
inline constexpr uint8_t NormalIntensity = 22;  // neither bold nor faint
inline constexpr uint8_t NoBlink = 25;
inline constexpr uint8_t NoReverse = 27;
inline constexpr uint8_t Foreground = 30;
inline constexpr uint8_t Background = 40;
inline constexpr uint8_t BrightForeground = 90;
// Beyond what the text screen's attribute byte holds (its bit 7 blinks),
// but a label on a white disc needs one.
inline constexpr uint8_t BrightBackground = 100;
inline constexpr uint8_t ExtendedForeground = 38;
inline constexpr uint8_t ExtendedBackground = 48;
inline constexpr uint8_t DirectColour = 2;
}  // namespace sgr

// A number in decimal, as the parameters of every sequence are written.
void appendNumber(std::string& out, uint32_t value);

// Cursor to a 1-based column and row (parameters that are 1 are left out).
void appendCursorTo(std::string& out, uint16_t column, uint16_t row);

// Cursor count columns to the right.
void appendCursorForward(std::string& out, uint16_t count);

// Cursor count columns to the left, count rows up, count rows down.
void appendCursorBack(std::string& out, uint16_t count);
void appendCursorUp(std::string& out, uint16_t count);
void appendCursorDown(std::string& out, uint16_t count);

// Cursor to a 1-based column of its row.
void appendCursorToColumn(std::string& out, uint16_t column);

// Blanks count cells from the cursor on, which stays (ECH).
void appendEraseCharacters(std::string& out, uint16_t count);

// Scrolling confined to rows top to bottom (1-based); the cursor goes home.
void appendScrollRegion(std::string& out, uint16_t top, uint16_t bottom);

// One SGR sequence, built up parameter by parameter.
class GraphicRendition {
public:
    void add(uint8_t parameter);
    bool empty() const { return count_ == 0; }
    void appendTo(std::string& out) const;  // nothing when empty

private:
    std::array<uint8_t, 16> parameters_{};
    uint8_t count_ = 0;
};

}  // namespace ostov::ansi::sequence
