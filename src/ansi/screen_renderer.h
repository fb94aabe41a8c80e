#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ansi/terminal_capabilities.h"
#include "ansi/terminal_colours.h"
#include "ansi/terminal_size.h"
#include "console/screen.h"

namespace ostov::ansi {

// What the renderer takes the terminal to show: its cells, its pen (the
// colours the next character is written in) and its cursor.
struct ShownTerminal {
    Screen screen{};
    bool screenKnown = false;
    std::optional<uint8_t> pen;
    bool cursorKnown = false;
    // Column ScreenWidth + 1 after the last column was written, where the
    // next character's place depends on the terminal.
    uint8_t column = 1;
    uint8_t row = 1;
};

// Turns screens into the bytes that bring a terminal up to date. It keeps
// the frame the terminal shows, so that each frame sends only the cells
// that changed, by the shortest moves and colour changes it finds. Where the
// terminal erases in the current background and knows ECH, blanks are
// erased instead of written, and a frame may start from a clear in the
// screen's own background or, where it also scrolls a region, by scrolling
// rows that moved. In a window larger than the screen, the cells outside it
// keep the terminal's own colours: no erase runs past the screen's edge, and
// what a clear or a scroll colours there (or a window grown, in the colours
// under the cursor) is erased again. Each frame ends with the pen
// on the colours of the cell under the cursor, where the next echoed
// character goes. Without colours (NO_COLOR) it sends no colour at all:
// bright text goes bold and a background other than black reverse video,
// and only the blanks on black are left to erases and clears. No I/O.
class ScreenRenderer {
public:
    explicit ScreenRenderer(ColourMode mode, TerminalCapabilities capabilities = {}, TerminalSize window = {})
        : mode_(mode),
          erasesInColour_(capabilities.erasesInColour()),
          scrolls_(capabilities.scrollsInColour()),
          textColours_(capabilities.textColours),
          window_(window) {}

    // The bytes from the frame the terminal shows to this screen, with the
    // terminal's cursor on the console's cursor at the end. The first frame
    // sends every cell, or a clear and the cells it does not leave right.
    std::string render(const Screen& screen, ScreenPosition cursor);

    // The terminal's content was lost (a resize, a stop): the next frame
    // clears it and sends it whole.
    void invalidate();
    // The window has a new size: the next frame clears it and sends it whole.
    void resize(TerminalSize window);

    // The notice on a cleared terminal instead of the screen; the frame after
    // it is sent whole.
    std::string renderSizeNotice(TerminalSize size);

private:
    // The frame of a screen whose attributes are sent as they are.
    std::string renderAttributes(const Screen& screen, ScreenPosition cursor);
    // The path of a terminal whose erases fill in the current background:
    // blanks may be erased, scrolled in or cleared, whichever is shortest.
    std::string renderErasingInColour(const Screen& screen, ScreenPosition cursor);

    ColourMode mode_;
    bool erasesInColour_;
    bool scrolls_;
    TextColours textColours_;
    TerminalSize window_;
    ShownTerminal shown_;
    bool clearFirst_ = false;
};

}  // namespace ostov::ansi
