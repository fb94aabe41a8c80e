#include "terminal/text_screen.h"

#include "ansi/escape_sequences.h"

namespace ostov::terminal {

TextScreen::TextScreen(ansi::ColourMode colours, ansi::TerminalCapabilities capabilities, ansi::TerminalSize size)
    : colours_(colours), renderer_(colours, capabilities), size_(size) {}

void TextScreen::keep(const Screen& screen, ScreenPosition cursor) { frame_ = Frame{screen, cursor}; }

std::string TextScreen::bytes() {
    if (!size_.holdsScreen()) {
        if (noticeShown_) return {};
        noticeShown_ = true;
        return renderer_.renderSizeNotice(size_);
    }
    noticeShown_ = false;
    if (!frame_) return {};
    std::string out = renderer_.render(frame_->screen, frame_->cursor);
    if (outsideOwed_ || out.find(ansi::sequence::ClearScreen) != std::string::npos) eraseOutside(out);
    outsideOwed_ = false;
    return out;
}

void TextScreen::resize(ansi::TerminalSize size) {
    size_ = size;
    noticeShown_ = false;
    outsideOwed_ = true;
    renderer_.invalidate();
}

// Erases right of the screen and below it in the terminal's own colours,
// then puts the cursor and the pen back where the frame left them.
void TextScreen::eraseOutside(std::string& out) const {
    const bool wider = size_.columns > ScreenWidth;
    const bool taller = size_.rows > ScreenHeight;
    if (!wider && !taller) return;
    out += ansi::sequence::ResetAttributes;
    if (wider) {
        for (uint16_t row = 1; row <= ScreenHeight; ++row) {
            ansi::sequence::appendCursorTo(out, ScreenWidth + 1, row);
            out += ansi::sequence::EraseToLineEnd;
        }
    }
    if (taller) {
        ansi::sequence::appendCursorTo(out, 1, ScreenHeight + 1);
        out += ansi::sequence::EraseBelow;
    }
    const ScreenPosition cursor = frame_->cursor;
    ansi::sequence::appendCursorTo(out, cursor.x, cursor.y);
    ansi::appendAttributeChange(out, colours_, std::nullopt, frame_->screen.cellAt(cursor.x, cursor.y).attr);
}

}  // namespace ostov::terminal
