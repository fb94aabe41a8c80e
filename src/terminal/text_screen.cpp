/*
 * Builds the bytes that bring the window up to date, from the kept frame or the size notice.
 */
#include "terminal/text_screen.h"

namespace ostov::terminal {

TextScreen::TextScreen(ansi::ColourMode colours, ansi::TerminalCapabilities capabilities, ansi::TerminalSize size)
    : renderer_(colours, capabilities, size), size_(size) {}

void TextScreen::keep(const Screen& screen, ScreenPosition cursor) { frame_ = Frame{screen, cursor}; }

std::string TextScreen::bytes() {
    if (!size_.holdsScreen()) {
        // Once per resize: further calls in a window still too small give nothing to send.
        if (noticeShown_) return {};
        noticeShown_ = true;
        return renderer_.renderSizeNotice(size_);
    }
    noticeShown_ = false;
    // Nothing to draw before the first keep.
    if (!frame_) return {};
    return renderer_.render(frame_->screen, frame_->cursor);
}

void TextScreen::resize(ansi::TerminalSize size) {
    size_ = size;
    noticeShown_ = false;
    renderer_.resize(size);
}

}  // namespace ostov::terminal
