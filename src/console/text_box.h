#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "console/colours.h"
#include "console/console.h"

namespace ostov {

// Boxes of code page 866 box characters. A frame is built from its rules and
// width; the words, which the texts tables keep apart, are put into it, so
// that other words (or another width) leave the frame to be built anew.

enum class Rules : uint8_t {
    Single,        // ┌─┐ │ └─┘
    Double,        // ╔═╗ ║ ╚═╝
    DoubleAcross,  // ╒═╕ │ ╘═╛: double across, single down
};

// Where a frame's lines go: margin blanks from the cursor, then the frame,
// width columns inside.
struct Frame {
    Rules rules;
    uint8_t margin;
    uint8_t width;
};

// Words inside a frame, indent blanks before them; blanks fill the rest.
struct BoxRow {
    uint8_t indent = 0;
    std::string_view words;
};

// Each writes one line of the frame from the cursor, and the line end.
void writeFrameTop(Console& console, const Frame& frame);
// The title stands in the top rule, a blank either side of its words.
void writeFrameTop(Console& console, const Frame& frame, BoxRow title);
void writeFrameRow(Console& console, const Frame& frame, BoxRow row = {});
void writeFrameBottom(Console& console, const Frame& frame);
// A rule across a single frame that splits the rows below it in two, the
// first split columns wide (├──┬────┤), and a row so split (│  │    │).
void writeFrameDivider(Console& console, const Frame& frame, uint8_t split);
void writeSplitFrameRow(Console& console, const Frame& frame, uint8_t split);

// The two sides of a row whose inside the caller writes between them;
// inside() gives the count of cells it wrote, and blanks fill the rest. The
// cells are counted, not the cursor's column: a row may start anywhere on a
// line and wrap, as the dialog's rows do after numbers typed ahead.
void openFrameRow(Console& console, const Frame& frame);
void closeFrameRow(Console& console, const Frame& frame, std::size_t insideCells);
template <typename Inside>
void writeFrameRowWith(Console& console, const Frame& frame, Inside&& inside) {
    openFrameRow(console, frame);
    closeFrameRow(console, frame, inside());
}

// A whole frame around its rows.
struct FramedBox {
    Frame frame;
    std::span<const BoxRow> rows;
};
void writeBox(Console& console, const FramedBox& box);

// Buttons side by side, each framed to its words, four blanks apart: three
// lines from the cursor, margin blanks before each. In lines, one question
// of their words, answered on its line.
void writeButtons(Console& console, uint8_t margin, std::span<const std::string_view> buttons);

// A window of the screen in its colours, as the menus, the title and the
// prompts are drawn.
struct TextWindow {
    uint8_t x1, y1, x2, y2;
    Colour textColor, background;
};
// Cleared in its colours, the cursor on its second row.
void openTextWindow(Console& console, const TextWindow& window);

// Boxes sized to their words. In the program's own language a box keeps the
// width it has always had; in another it is as wide as its words need (two
// blanks either side of its widest row, or after a prompt the room the
// Russian box leaves for the number typed there), a column more where that
// centres it on the middle column of its Russian window, and never wider
// than the screen but a blank either side.
inline constexpr uint8_t WordsPadding = 2;
inline constexpr uint8_t WidestInside = ScreenWidth - 4;  // a blank, the frame, the frame, a blank

// Whether the boxes are sized to their words: in any language but Russian.
bool boxesFitWords();
// The inside of a frame that is ownWidth wide in Russian and needs needed.
uint8_t fittedWidth(uint8_t ownWidth, std::size_t needed);
// The frame own (in Russian) as wide inside as needed needs, its margin
// keeping its middle column.
Frame fittedFrame(const Frame& own, std::size_t needed);
// The window, columns wide, centred on the middle of own (its Russian
// window); own itself in Russian.
TextWindow fittedWindow(const TextWindow& own, std::size_t columns);
// The columns of a window around a frame: its margin, the frame, a blank.
constexpr std::size_t framedColumns(const Frame& frame) { return frame.margin + frame.width + 3; }
// The columns of a window around buttons: a blank either side.
std::size_t buttonsColumns(std::span<const std::string_view> buttons);
// A row centred in a frame width wide; own, its Russian place, in Russian.
BoxRow centredRow(uint8_t width, BoxRow own);

inline void drawTextBox(Console& console, const TextWindow& window, const FramedBox& box) {
    openTextWindow(console, window);
    writeBox(console, box);
}
inline void drawButtons(Console& console, const TextWindow& window, std::span<const std::string_view> buttons) {
    openTextWindow(console, window);
    writeButtons(console, 1, buttons);
}

}  // namespace ostov
