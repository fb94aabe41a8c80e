#include "ansi/screen_renderer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "ansi/escape_sequences.h"
#include "console/cp866.h"
#include "console/utf8.h"

namespace ostov::ansi {
namespace {

// Beyond this many unchanged cells a cursor move is always the shorter way
// over them.
constexpr uint8_t LongestRewrite = 16;

// A frame this short is not worth trying a scroll or a clear for: either
// takes about as much by itself.
constexpr std::size_t ShortestRewrittenFrame = 12;

// Backspaces beyond this many are no shorter than one CSI n D.
constexpr uint8_t LongestBackspaces = 4;

bool isBlank(Cell cell) { return cell.ch == ' '; }

// A blank shows only its background, so a new text colour alone changes
// nothing the user sees.
bool looksTheSame(Cell shown, Cell next) {
    return shown == next ||
           (isBlank(shown) && isBlank(next) && attributeBackground(shown.attr) == attributeBackground(next.attr));
}

static_assert(sizeof(Cell) == 2, "cells compare as bytes");

bool sameRow(const Screen& a, uint8_t rowOfA, const Screen& b, uint8_t rowOfB) {
    return std::memcmp(&a.cellAt(1, rowOfA), &b.cellAt(1, rowOfB), ScreenWidth * sizeof(Cell)) == 0;
}

uint8_t utf8Length(uint8_t ch) {
    char utf8[4];
    return putUtf8(cp866ToUnicode(ch), utf8);
}

// Where the cursor is to go and what it will write there: the colours of a
// blank only matter as its background, unless the pen is to rest there.
struct Destination {
    uint8_t column;
    uint8_t row;
    Cell cell;
    bool exactColours;
};

// The pen that shows cell: a blank keeps a pen of its background, since its
// text colour is never seen.
uint8_t penFor(std::optional<uint8_t> pen, Cell cell, bool exactColours) {
    if (!exactColours && isBlank(cell) && pen && attributeBackground(*pen) == attributeBackground(cell.attr)) {
        return *pen;
    }
    return cell.attr;
}

// How the pen is told its changes: in the palette's colours, or without
// colours, where an erase leaves a blank in the terminal's own colours,
// never in reverse video.
struct Pens {
    ColourMode mode;
    TextColours colours;

    void appendChange(std::string& out, std::optional<uint8_t> from, uint8_t to) const {
        if (colours == TextColours::None) {
            appendPlainAttributeChange(out, from, to);
        } else {
            appendAttributeChange(out, mode, from, to);
        }
    }

    // Whether a blank erased in this pen shows as a blank of its attribute.
    bool erasesAs(uint8_t pen) const { return colours == TextColours::Palette || attributeBackground(pen) == 0; }
};

// Brings the terminal from what it shows to one screen, choosing between
// ways of the same effect by their length. Rows go top to bottom; along a
// row it writes the changed cells, erases runs of blanks or writes them, and
// over unchanged cells moves the cursor or writes them again.
class FrameWriter {
public:
    FrameWriter(ShownTerminal& shown, Pens pens, bool erasesInColour, TerminalSize window, bool everyCell,
                const Screen& next, std::string& out)
        : shown_(shown),
          pens_(pens),
          erasesInColour_(erasesInColour),
          window_(window),
          everyCell_(everyCell),
          next_(next),
          out_(out) {}

    // A clear with this pen: it leaves every cell a blank of its background,
    // and the rest of a larger window in the terminal's own colours.
    void clearWith(uint8_t attr) {
        setPen(attr);
        out_ += sequence::ClearScreen;
        shown_.screen.cells.fill(Cell{' ', attr});
        shown_.screenKnown = true;
        everyCell_ = false;
        eraseOutsideScreen(1, ScreenHeight, Below::Too);
    }

    // Rows top to bottom move up by count, and as many blanks in this pen's
    // background come in at the bottom. The cursor goes to the region's
    // last row to scroll it, and its place is unknown after the region is
    // given back. A window wider than the screen scrolls its whole rows, and
    // the rows that come in take the pen out to its right edge: there they
    // are erased again in the terminal's own colours.
    void scrollUp(uint8_t top, uint8_t bottom, uint8_t count, uint8_t pen) {
        // Without a region, a line feed on the last row scrolls the window, not the screen.
        const bool wholeScreen = top == 1 && bottom == ScreenHeight && window_.rows <= ScreenHeight;
        setPen(pen);
        if (!wholeScreen) {
            sequence::appendScrollRegion(out_, top, bottom);
            shown_.cursorKnown = false;
        }
        // From the first column, a line feed that also returns the carriage leaves the cursor where it was.
        out_ += shortestMove(cursor(), 1, bottom);
        for (uint8_t i = 0; i < count; ++i) out_ += sequence::LineFeed;
        shown_.cursorKnown = wholeScreen;
        shown_.column = 1;
        shown_.row = bottom;
        if (!wholeScreen) out_ += sequence::ResetScrollRegion;
        eraseOutsideScreen(bottom - count + 1, bottom, Below::Untouched);
        Screen& screen = shown_.screen;
        for (uint8_t row = top; row <= bottom; ++row) {
            for (uint8_t column = 1; column <= ScreenWidth; ++column) {
                screen.cellAt(column, row) =
                    row + count <= bottom ? screen.cellAt(column, row + count) : Cell{' ', pen};
            }
        }
    }

    void write(ScreenPosition cursor) {
        finalCursor_ = cursor;
        findChangedRows();
        for (uint8_t row = 1; row <= ScreenHeight; ++row) {
            if (firstChange_[row] != 0) writeRow(row);
        }
        const Destination end{cursor.x, cursor.y, next_.cellAt(cursor.x, cursor.y), true};
        reach(end);
        setPen(end.cell.attr);
        shown_.screen = next_;
        shown_.screenKnown = true;
    }

private:
    struct Cursor {
        bool known;
        uint8_t column;
        uint8_t row;
    };

    enum class Below : uint8_t { Untouched, Too };

    // Where the window is larger than the screen: rows first to last right
    // of the screen, and the rows below it too, in the terminal's own
    // colours; the pen and the cursor are unknown after.
    void eraseOutsideScreen(uint8_t first, uint8_t last, Below below) {
        const bool right = window_.columns > ScreenWidth;
        const bool under = below == Below::Too && window_.rows > ScreenHeight;
        if (!right && !under) return;
        out_ += sequence::ResetAttributes;
        for (uint8_t row = first; right && row <= last; ++row) {
            sequence::appendCursorTo(out_, ScreenWidth + 1, row);
            out_ += sequence::EraseToLineEnd;
        }
        if (under) {
            sequence::appendCursorTo(out_, 1, ScreenHeight + 1);
            out_ += sequence::EraseBelow;
        }
        shown_.pen.reset();
        shown_.cursorKnown = false;
    }

    Cursor cursor() const { return {shown_.cursorKnown, shown_.column, shown_.row}; }

    bool changed(uint8_t column, uint8_t row) const {
        return everyCell_ || !looksTheSame(shown_.screen.cellAt(column, row), next_.cellAt(column, row));
    }

    uint8_t nextChange(uint8_t from, uint8_t row) const {
        for (uint8_t column = from; column <= ScreenWidth; ++column) {
            if (changed(column, row)) return column;
        }
        return 0;
    }

    void findChangedRows() {
        nextRowWithChanges_[ScreenHeight + 1] = 0;
        for (uint8_t row = ScreenHeight; row >= 1; --row) {
            firstChange_[row] = !everyCell_ && sameRow(shown_.screen, row, next_, row) ? 0 : nextChange(1, row);
            nextRowWithChanges_[row] = firstChange_[row] != 0 ? row : nextRowWithChanges_[row + 1];
        }
    }

    // Where the cursor goes after the last change of this row.
    Destination destinationAfterRow(uint8_t row) const {
        const uint8_t below = row < ScreenHeight ? nextRowWithChanges_[row + 1] : 0;
        if (below != 0) return {firstChange_[below], below, next_.cellAt(firstChange_[below], below), false};
        return {finalCursor_.x, finalCursor_.y, next_.cellAt(finalCursor_.x, finalCursor_.y), true};
    }

    void writeRow(uint8_t row) {
        uint8_t column = firstChange_[row];
        while (column != 0) {
            const Cell cell = next_.cellAt(column, row);
            reach({column, row, cell, false});
            if (!isBlank(cell)) {
                putCell(cell);
                column = column < ScreenWidth ? nextChange(column + 1, row) : 0;
                continue;
            }
            column = blankRun(column, row);
        }
    }

    // At the first changed cell of a run of blanks: writes or erases them,
    // whichever with the way on to the next change is the shorter. Returns
    // the next changed column of the row (0: none).
    uint8_t blankRun(uint8_t first, uint8_t row) {
        const Cell blank = next_.cellAt(first, row);
        const uint8_t background = attributeBackground(blank.attr);
        uint8_t end = first;  // the run's last cell
        uint8_t lastChange = first;
        while (end < ScreenWidth) {
            const Cell cell = next_.cellAt(end + 1, row);
            if (!isBlank(cell) || attributeBackground(cell.attr) != background) break;
            ++end;
            if (changed(end, row)) lastChange = end;
        }
        const uint8_t after = end < ScreenWidth ? nextChange(end + 1, row) : 0;
        const Destination onward =
            after != 0 ? Destination{after, row, next_.cellAt(after, row), false} : destinationAfterRow(row);

        const uint8_t pen = penFor(shown_.pen, blank, false);
        const std::size_t penChange = penChangeLength(shown_.pen, pen);
        const uint8_t count = lastChange - first + 1;
        const Cursor here{true, first, row};

        enum class Way : uint8_t { Write, EraseCharacters, EraseLine };
        Way way = Way::Write;
        const uint8_t afterWritten = lastChange + 1;
        std::size_t best = penChange + count + reachLength({true, afterWritten, row}, pen, onward);
        if (erasesInColour_ && pens_.erasesAs(pen)) {
            std::string erase;
            sequence::appendEraseCharacters(erase, count);
            const std::size_t stay = reachLength(here, pen, onward);
            if (penChange + erase.size() + stay < best) {
                best = penChange + erase.size() + stay;
                way = Way::EraseCharacters;
            }
            // In a window wider than the screen the erase would go on past its edge.
            if (end == ScreenWidth && window_.columns <= ScreenWidth &&
                penChange + sequence::EraseToLineEnd.size() + stay < best) {
                way = Way::EraseLine;
            }
        }

        switch (way) {
            case Way::Write:
                for (uint8_t column = first; column <= lastChange; ++column) putCell(next_.cellAt(column, row));
                break;
            case Way::EraseCharacters:
                setPen(pen);
                sequence::appendEraseCharacters(out_, count);
                eraseShown(first, lastChange, row);
                break;
            case Way::EraseLine:
                setPen(pen);
                out_ += sequence::EraseToLineEnd;
                eraseShown(first, ScreenWidth, row);
                break;
        }
        return after;
    }

    void eraseShown(uint8_t first, uint8_t last, uint8_t row) {
        for (uint8_t column = first; column <= last; ++column) shown_.screen.cellAt(column, row) = {' ', *shown_.pen};
    }

    // The character at the cursor, in its colours.
    void putCell(Cell cell) {
        setPen(penFor(shown_.pen, cell, false));
        char utf8[4];
        out_.append(utf8, putUtf8(cp866ToUnicode(cell.ch), utf8));
        shown_.screen.cellAt(shown_.column, shown_.row) = {cell.ch, *shown_.pen};
        ++shown_.column;
    }

    void setPen(uint8_t attr) {
        if (shown_.pen == attr) return;
        pens_.appendChange(out_, shown_.pen, attr);
        shown_.pen = attr;
    }

    std::size_t penChangeLength(std::optional<uint8_t> from, uint8_t to) {
        if (from == to) return 0;
        scratch_.clear();
        pens_.appendChange(scratch_, from, to);
        return scratch_.size();
    }

    // Takes the cursor to the destination by a move or by writing the
    // unchanged cells before it again, whichever with the pen it then needs
    // is the shorter.
    void reach(const Destination& to) {
        const Cursor from = cursor();
        const std::string move = shortestMove(from, to.column, to.row);
        const auto rewrite = rewriteLength(from, shown_.pen, to);
        if (rewrite && *rewrite < move.size() + arrivalLength(shown_.pen, to)) {
            for (uint8_t column = from.column; column < to.column; ++column) putCell(next_.cellAt(column, to.row));
            return;
        }
        out_ += move;
        shown_.cursorKnown = true;
        shown_.column = to.column;
        shown_.row = to.row;
    }

    // The bytes of reach, and of the pen change at the destination.
    std::size_t reachLength(Cursor from, std::optional<uint8_t> pen, const Destination& to) {
        const std::size_t move = shortestMove(from, to.column, to.row).size() + arrivalLength(pen, to);
        const auto rewrite = rewriteLength(from, pen, to);
        return rewrite ? std::min(move, *rewrite) : move;
    }

    std::size_t arrivalLength(std::optional<uint8_t> pen, const Destination& to) {
        return penChangeLength(pen, penFor(pen, to.cell, to.exactColours));
    }

    // The bytes of writing the unchanged cells from the cursor up to the
    // destination again, and of the pen change there; nothing where that
    // cannot be done.
    std::optional<std::size_t> rewriteLength(Cursor from, std::optional<uint8_t> pen, const Destination& to) {
        if (!from.known || from.row != to.row || from.column >= to.column || to.column - from.column > LongestRewrite) {
            return std::nullopt;
        }
        std::size_t length = 0;
        for (uint8_t column = from.column; column < to.column; ++column) {
            if (changed(column, to.row)) return std::nullopt;
            const Cell cell = next_.cellAt(column, to.row);
            const uint8_t wanted = penFor(pen, cell, false);
            length += penChangeLength(pen, wanted) + utf8Length(cell.ch);
            pen = wanted;
        }
        return length + arrivalLength(pen, to);
    }

    // The shortest of the cursor moves that take it from `from` to (column,
    // row). After the last column only moves from the row's start are
    // certain; the line break never leaves the last row, where it would
    // scroll.
    static std::string shortestMove(Cursor from, uint8_t column, uint8_t row) {
        std::string best;
        sequence::appendCursorTo(best, column, row);
        if (!from.known) return best;
        const bool columnKnown = from.column <= ScreenWidth;
        if (columnKnown && from.column == column && from.row == row) return {};
        std::string candidate;
        const auto consider = [&] {
            if (candidate.size() < best.size()) best = candidate;
            candidate.clear();
        };
        // Along the row from a known column.
        const auto appendAlong = [&](uint8_t fromColumn) {
            if (column > fromColumn) {
                sequence::appendCursorForward(candidate, column - fromColumn);
            } else if (column < fromColumn && fromColumn - column <= LongestBackspaces) {
                for (uint8_t i = column; i < fromColumn; ++i) candidate += sequence::Backspace;
            } else if (column < fromColumn) {
                sequence::appendCursorBack(candidate, fromColumn - column);
            }
        };
        const auto appendVertical = [&] {
            if (row > from.row) sequence::appendCursorDown(candidate, row - from.row);
            if (row < from.row) sequence::appendCursorUp(candidate, from.row - row);
        };
        // From the row's start: a carriage return or a line break.
        if (row == from.row) {
            candidate += sequence::CarriageReturn;
        } else if (row == from.row + 1) {
            candidate += sequence::NextLine;
        } else {
            candidate += sequence::CarriageReturn;
            appendVertical();
        }
        appendAlong(1);
        consider();
        if (columnKnown) {
            appendVertical();
            appendAlong(from.column);
            consider();
        }
        if (row == from.row || columnKnown) {
            appendVertical();
            sequence::appendCursorToColumn(candidate, column);
            consider();
        }
        return best;
    }

    ShownTerminal& shown_;
    Pens pens_;
    bool erasesInColour_;
    TerminalSize window_;
    bool everyCell_;
    const Screen& next_;
    std::string& out_;
    ScreenPosition finalCursor_{};
    std::string scratch_;
    std::array<uint8_t, ScreenHeight + 2> firstChange_{};
    std::array<uint8_t, ScreenHeight + 2> nextRowWithChanges_{};
};

// The pen for blanks to come in rows first to last of this screen: the
// background of most of their blanks, with the colours most cells of that
// background have there.
uint8_t clearingPen(const Screen& screen, uint8_t first = 1, uint8_t last = ScreenHeight) {
    const auto begin = screen.cells.begin() + (first - 1) * ScreenWidth;
    const auto end = screen.cells.begin() + last * ScreenWidth;
    std::array<uint16_t, 8> blanksOn{};
    for (auto cell = begin; cell != end; ++cell) {
        if (isBlank(*cell)) ++blanksOn[attributeBackground(cell->attr)];
    }
    const auto background = static_cast<uint8_t>(std::max_element(blanksOn.begin(), blanksOn.end()) - blanksOn.begin());
    std::array<uint16_t, 256> cellsIn{};
    for (auto cell = begin; cell != end; ++cell) {
        if (attributeBackground(cell->attr) == background) ++cellsIn[cell->attr];
    }
    return static_cast<uint8_t>(std::max_element(cellsIn.begin(), cellsIn.end()) - cellsIn.begin());
}

// Rows that moved up together from the frame shown to the next: the
// scrolling region and by how many rows.
struct Scroll {
    uint8_t top;
    uint8_t bottom;
    uint8_t count;
};

// Scrolling further is not what a text screen does between two frames.
constexpr uint8_t LongestScroll = 4;

// The scroll that brings the most rows into place that are not already: a
// run of rows each equal to the shown row count below it.
std::optional<Scroll> findScroll(const Screen& shown, const Screen& next) {
    std::optional<Scroll> best;
    uint8_t bestGain = 1;  // one row is never worth the sequences
    for (uint8_t count = 1; count <= LongestScroll; ++count) {
        uint8_t row = 1;
        while (row + count <= ScreenHeight) {
            if (!sameRow(next, row, shown, row + count)) {
                ++row;
                continue;
            }
            const uint8_t top = row;
            uint8_t gain = 0;
            for (; row + count <= ScreenHeight && sameRow(next, row, shown, row + count); ++row) {
                gain += !sameRow(next, row, shown, row);
            }
            if (gain > bestGain) {
                bestGain = gain;
                best = Scroll{top, static_cast<uint8_t>(row - 1 + count), count};
            }
        }
    }
    return best;
}

// The fewest bytes a frame after a clear can take: the clear, and a byte for
// each character on the screen.
std::size_t clearedFrameLowerBound(const Screen& screen) {
    const auto blanks = std::count_if(screen.cells.begin(), screen.cells.end(), isBlank);
    return sequence::ClearScreen.size() + screen.cells.size() - static_cast<std::size_t>(blanks);
}

}  // namespace

std::string ScreenRenderer::render(const Screen& screen, ScreenPosition cursor) {
    if (textColours_ == TextColours::Palette) return renderAttributes(screen, cursor);
    // Cells that show alike without colours are made alike, so that no change is sent that nobody could see.
    Screen plain = screen;
    for (Cell& cell : plain.cells) cell.attr = plainAttribute(cell.attr);
    return renderAttributes(plain, cursor);
}

std::string ScreenRenderer::renderAttributes(const Screen& screen, ScreenPosition cursor) {
    if (erasesInColour_) return renderErasingInColour(screen, cursor);
    std::string out;
    if (clearFirst_) {
        out += sequence::ResetAttributes;
        out += sequence::ClearScreen;
        shown_.pen.reset();
        shown_.cursorKnown = false;
        clearFirst_ = false;
    }
    FrameWriter(shown_, Pens{mode_, textColours_}, false, window_, !shown_.screenKnown, screen, out).write(cursor);
    return out;
}

// The frame as changes to what is shown, as a scroll and changes, or as a
// clear and what the clear does not leave right: the shortest.
std::string ScreenRenderer::renderErasingInColour(const Screen& screen, ScreenPosition cursor) {
    clearFirst_ = false;
    std::string best;
    ShownTerminal afterBest = shown_;
    bool found = shown_.screenKnown;
    if (found) {
        FrameWriter(afterBest, Pens{mode_, textColours_}, true, window_, false, screen, best).write(cursor);
        if (best.size() <= ShortestRewrittenFrame) {
            shown_ = afterBest;
            return best;
        }
    }
    const auto consider = [&](const auto& start) {
        std::string out;
        ShownTerminal after = shown_;
        FrameWriter writer(after, Pens{mode_, textColours_}, true, window_, !shown_.screenKnown, screen, out);
        start(writer);
        writer.write(cursor);
        if (!found || out.size() < best.size()) {
            best = std::move(out);
            afterBest = after;
            found = true;
        }
    };
    if (const auto scroll = scrolls_ && shown_.screenKnown ? findScroll(shown_.screen, screen) : std::nullopt) {
        // The rows that come in take the background of the row's end, as an erase there leaves it; without
        // colours, the terminal's own.
        const Cell end = screen.cellAt(ScreenWidth, scroll->bottom);
        uint8_t pen = DefaultAttribute;
        if (textColours_ == TextColours::Palette) {
            pen = isBlank(end) ? end.attr : clearingPen(screen, scroll->bottom - scroll->count + 1, scroll->bottom);
        }
        consider([&](FrameWriter& writer) { writer.scrollUp(scroll->top, scroll->bottom, scroll->count, pen); });
    }
    if (!shown_.screenKnown || best.size() > clearedFrameLowerBound(screen)) {
        const uint8_t pen = textColours_ == TextColours::None ? DefaultAttribute : clearingPen(screen);
        consider([&](FrameWriter& writer) { writer.clearWith(pen); });
    }
    shown_ = afterBest;
    return best;
}

void ScreenRenderer::resize(TerminalSize window) {
    window_ = window;
    invalidate();
}

void ScreenRenderer::invalidate() {
    shown_.screenKnown = false;
    shown_.pen.reset();
    shown_.cursorKnown = false;
    clearFirst_ = true;
}

std::string ScreenRenderer::renderSizeNotice(TerminalSize size) {
    std::string out;
    out += sequence::ResetClearHome;
    out += sizeNotice(size);
    invalidate();
    return out;
}

}  // namespace ostov::ansi
