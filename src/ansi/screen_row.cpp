/*
 * Copies one row out of a screen, then turns such a copy into terminal bytes without needing the
 * screen again. Each call starts with no known pen and ends with the attributes reset, so no
 * colour carries over from one row to the next.
 */
#include "ansi/screen_row.h"

#include <algorithm>

#include "ansi/escape_sequences.h"
#include "console/cp866.h"
#include "console/utf8.h"

namespace ostov::ansi {

ScreenRow ScreenRow::of(const Screen& screen, uint8_t y, ScreenPosition cursor) {
    ScreenRow row;
    for (uint8_t x = 1; x <= ScreenWidth; ++x) row.cells[x - 1] = screen.cellAt(x, y);
    if (cursor.y == y) row.cursor = cursor.x;
    return row;
}

std::string screenRowBytes(const ScreenRow& row, uint16_t windowRow, uint16_t columns, ColourMode colours) {
    std::string out;
    sequence::appendCursorTo(out, 1, windowRow);
    // Cells past the window's edge are dropped, and a cursor there is hidden: with 40 columns, one
    // in column 41 is not shown.
    columns = std::min<uint16_t>(columns, ScreenWidth);
    std::optional<uint8_t> pen;
    for (uint16_t x = 0; x < columns; ++x) {
        const Cell cell = row.cells[x];
        appendAttributeChange(out, colours, pen, cell.attr);
        pen = cell.attr;
        char utf8[4];
        out.append(utf8, putUtf8(cp866ToUnicode(cell.ch), utf8));
    }
    out += sequence::ResetAttributes;
    // Where the next key typed goes.
    if (row.cursor && *row.cursor <= columns) {
        sequence::appendCursorTo(out, *row.cursor, windowRow);
        out += sequence::ShowCursor;
    } else {
        out += sequence::HideCursor;
    }
    return out;
}

}  // namespace ostov::ansi
