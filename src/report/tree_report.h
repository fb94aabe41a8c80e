#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/console.h"
#include "report/row_text.h"
#include "search/tree.h"
#include "search/tree_verdict.h"

namespace ostov {

// Receives each row of the report as the screen writes it, its text in UTF-8
// without the box around it. The text lives only for the call.
class ReportRows {
public:
    virtual void row(std::string_view text) = 0;

protected:
    ~ReportRows() = default;
};

// The report box of the search, written line by line in light magenta on
// black from the top of the full screen; the screen scrolls when it is full.
// A row is also handed to rows, when there is one.

// Clears the full screen and writes the box's top line.
void writeReportHeader(Console& console);
// An empty box line where the cursor is, the cursor back at its text column.
void openBoxRow(Console& console);
// One row of text in the box, also handed to rows.
void writeRow(Console& console, const RowText& row, ReportRows* rows = nullptr);
void writeEdgeRow(Console& console, const TreeEdge& edge, ReportRows* rows = nullptr);
// A start vertex the graph does not have: the growth starts from the lightest edge.
void writeMissingStartRows(Console& console, uint8_t start, ReportRows* rows = nullptr);
// The quiz's score: how many rows were named right at the first answer.
void writeScoreRow(Console& console, uint8_t rightFirstTime, uint8_t asked, ReportRows* rows = nullptr);
void writeEdgeRow(Console& console, uint8_t inTree, uint8_t joining, uint16_t weight, ReportRows* rows = nullptr);
void writeDisconnectedRow(Console& console, ReportRows* rows = nullptr);
void writeTotalRow(Console& console, uint32_t totalWeight, ReportRows* rows = nullptr);
// Whether another tree has the same length: one row when none has, else two
// rows naming the swap.
void writeVerdictRows(Console& console, const std::optional<TreeSwap>& swap, ReportRows* rows = nullptr);
void writeReportFooter(Console& console);
// After the footer: the report scrolled up until its footer stands above the
// screen row `row`, the cursor on that row.
void scrollReportAbove(Console& console, uint8_t row);

}  // namespace ostov
