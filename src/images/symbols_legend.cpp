/*
 * Prints a drawing's legend into a finished grid of character cells as one block, as wide as its
 * longest row. A lambda tests each corner in turn, and the first that passes is filled and ends
 * the search, so the block is written whole or not at all. The test reads the glyphs already in
 * the cells, so lines, discs and labels must be in place before the call.
 */
#include "images/symbols_legend.h"

#include <algorithm>

#include "console/cp866.h"
#include "images/symbols_labels.h"

namespace ostov::images {
namespace {

using graphics::Legend;

constexpr char32_t LightRule = U'\u2500';
constexpr char32_t HeavyRule = U'\u2501';
constexpr char32_t DashedRule = U'\u254C';
constexpr int32_t StrokeCells = 2;

}  // namespace

void placeLegendCells(const graphics::Drawing& drawing, uint16_t columns, uint16_t rows,
                      std::vector<SymbolCell>& cells) {
    const Legend& legend = drawing.legend;
    // Capped so that a larger rowCount can't index past the rows array.
    const auto count = static_cast<int32_t>(std::min(legend.rowCount, Legend::RowCapacity));
    if (count == 0) return;
    int32_t longest = 0;
    for (int32_t i = 0; i < count; ++i) longest = std::max<int32_t>(longest, legend.rows[i].textLength);
    // The 1 is the blank column between stroke and text: a longest text of 5 gives 2 + 1 + 5 = 8.
    const int32_t width = StrokeCells + 1 + longest;
    // Past this check, left and top can't be negative at any corner.
    if (width > columns || count > rows) return;

    const auto index = [columns](int32_t column, int32_t row) { return static_cast<size_t>(row) * columns + column; };
    const auto blank = [&](int32_t left, int32_t top) {
        // Both bounds reach one cell past the block and are clamped to the grid. For a width of 8
        // in 80 columns, the right corner has left = 72 and tests columns 71 to 79.
        for (int32_t row = std::max(top - 1, 0); row <= std::min<int32_t>(top + count, rows - 1); ++row) {
            for (int32_t column = std::max(left - 1, 0); column <= std::min<int32_t>(left + width, columns - 1);
                 ++column) {
                if (cells[index(column, row)].glyph != symbol::Blank) return false;
            }
        }
        return true;
    };
    for (const bool bottom : {false, true}) {
        for (const bool right : {false, true}) {
            const int32_t left = right ? columns - width : 0;
            const int32_t top = bottom ? rows - count : 0;
            if (!blank(left, top)) continue;
            const uint8_t background = shownColour(drawing, 0);
            for (int32_t i = 0; i < count; ++i) {
                const Legend::Row& row = legend.rows[i];
                const uint8_t stroke = shownColour(drawing, row.colour);
                // A dashed or dotted row gets the dashed rule whatever its thickness.
                const char32_t rule = row.dashed || row.dotted                ? DashedRule
                                      : row.thickness >= graphics::ThickWidth ? HeavyRule
                                                                              : LightRule;
                for (int32_t k = 0; k < StrokeCells; ++k) cells[index(left + k, top + i)] = {rule, stroke, background};
                const uint8_t text = shownColour(drawing, legend.textColour);
                for (int32_t k = 0; k < row.textLength; ++k) {
                    cells[index(left + StrokeCells + 1 + k, top + i)] = {
                        cp866ToUnicode(static_cast<uint8_t>(row.text[k])), text, background};
                }
            }
            return;
        }
    }
}

}  // namespace ostov::images
