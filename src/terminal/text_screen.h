#pragma once

#include <optional>
#include <string>

#include "ansi/screen_renderer.h"
#include "ansi/terminal_size.h"
#include "console/screen.h"

namespace ostov::terminal {

// The text screen on the terminal: the last frame kept, sent by its
// changes, or the size notice while the window is too small for it. The
// renderer is told the window's size, so that in a larger window the cells
// outside the screen keep the terminal's own colours. It writes nothing
// itself.
class TextScreen {
public:
    TextScreen(ansi::ColourMode colours, ansi::TerminalCapabilities capabilities, ansi::TerminalSize size);

    void keep(const Screen& screen, ScreenPosition cursor);
    // What brings the terminal up to date with the frame kept.
    std::string bytes();
    // The window has a new size (or its content has gone): everything again.
    void resize(ansi::TerminalSize size);
    // The terminal shows something else: the next frame goes whole.
    void invalidate() { renderer_.invalidate(); }
    const ansi::TerminalSize& size() const { return size_; }

private:
    struct Frame {
        Screen screen;
        ScreenPosition cursor;
    };

    ansi::ScreenRenderer renderer_;
    ansi::TerminalSize size_;
    bool noticeShown_ = false;
    std::optional<Frame> frame_;
};

}  // namespace ostov::terminal
