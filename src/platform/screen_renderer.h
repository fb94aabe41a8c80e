#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/screen.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_size.h"

namespace ostov::platform {

// Turns screens into the bytes that bring a terminal up to date. It keeps
// the frame the terminal shows, so that each frame sends only the cells
// that changed, colours only where they change and cursor moves only where
// the changed cells are not next to each other. No I/O.
class ScreenRenderer {
public:
    explicit ScreenRenderer(ColourMode mode) : mode_(mode) {}

    // The bytes from the frame the terminal shows to this screen, with the
    // terminal's cursor on the console's cursor at the end. The first frame
    // sends every cell.
    std::string render(const Screen& screen, ScreenPosition cursor);

    // The terminal's content was lost (a resize, a stop): the next frame
    // clears it and sends every cell.
    void invalidate();

    // The notice on a cleared terminal instead of the screen; the frame after
    // it is sent whole.
    std::string renderSizeNotice(TerminalSize size);

private:
    void moveCursor(std::string& out, uint8_t column, uint8_t row);

    ColourMode mode_;
    Screen shown_{};
    bool shownKnown_ = false;
    bool clearFirst_ = false;
    std::optional<uint8_t> attribute_;  // the terminal's colours, when known
    // The terminal's cursor; column ScreenWidth + 1 after the last column was
    // written, where the next character's place depends on the terminal.
    bool cursorKnown_ = false;
    uint8_t cursorColumn_ = 1;
    uint8_t cursorRow_ = 1;
};

}  // namespace ostov::platform
