/*
 * Sends the difference between the frame last sent and the new screen, following the terminal's
 * colour and cursor as it goes. These records are updated while the bytes are built, so each
 * returned string must reach the terminal, whole and in order, before the next. When that no
 * longer holds, invalidate drops the records and the next render starts from a cleared terminal.
 */
#include "platform/screen_renderer.h"

#include "console/cp866.h"
#include "platform/escape_sequences.h"

namespace ostov::platform {
namespace {

// A blank shows only its background, so a new text colour alone changes
// nothing the user sees.
bool looksTheSame(Cell shown, Cell next) {
    return shown == next ||
           (shown.ch == ' ' && next.ch == ' ' && attributeBackground(shown.attr) == attributeBackground(next.attr));
}

}  // namespace

std::string ScreenRenderer::render(const Screen& screen, ScreenPosition cursor) {
    std::string out;
    if (clearFirst_) {
        // Colours are reset before clearing because many terminals fill the cleared screen with
        // the current background.
        out += sequence::ResetAttributes;
        out += sequence::ClearScreen;
        attribute_.reset();
        cursorKnown_ = false;
        clearFirst_ = false;
    }
    for (uint8_t row = 1; row <= ScreenHeight; ++row) {
        for (uint8_t column = 1; column <= ScreenWidth; ++column) {
            const Cell cell = screen.cellAt(column, row);
            if (shownKnown_ && looksTheSame(shown_.cellAt(column, row), cell)) continue;
            moveCursor(out, column, row);
            if (attribute_ != cell.attr) {
                appendAttributeChange(out, mode_, attribute_, cell.attr);
                attribute_ = cell.attr;
            }
            char utf8[4];
            out.append(utf8, putUtf8(cp866ToUnicode(cell.ch), utf8));
            // After the last column this is ScreenWidth + 1, which no cell has, so the next cell
            // sent gets an explicit move.
            ++cursorColumn_;
        }
    }
    moveCursor(out, cursor.x, cursor.y);
    shown_ = screen;
    shownKnown_ = true;
    return out;
}

void ScreenRenderer::moveCursor(std::string& out, uint8_t column, uint8_t row) {
    if (cursorKnown_ && cursorRow_ == row && cursorColumn_ == column) return;
    if (cursorKnown_ && column == 1 && row == cursorRow_ + 1) {
        out += sequence::NextLine;
    } else if (cursorKnown_ && column == 1 && row == cursorRow_) {
        out += sequence::CarriageReturn;
    } else if (cursorKnown_ && row == cursorRow_ && column > cursorColumn_) {
        // The distance is at least 1 here, as the branch requires a column further right.
        sequence::appendCursorForward(out, column - cursorColumn_);
    } else {
        sequence::appendCursorTo(out, column, row);
    }
    cursorKnown_ = true;
    cursorColumn_ = column;
    cursorRow_ = row;
}

void ScreenRenderer::invalidate() {
    shownKnown_ = false;
    clearFirst_ = true;
    attribute_.reset();
    cursorKnown_ = false;
}

std::string ScreenRenderer::renderSizeNotice(TerminalSize size) {
    std::string out;
    out += sequence::ResetAttributes;
    out += sequence::ClearScreen;
    out += sequence::CursorHome;
    out += sizeNotice(size);
    // Without this the next render would take the old cells as still shown and leave the notice
    // standing between them.
    invalidate();
    return out;
}

}  // namespace ostov::platform
