#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/console.h"
#include "search/tree_verdict.h"

namespace ostov {

// The bytes of the longest row with room to spare: the disconnected one
// takes 67, its line end one more.
inline constexpr std::size_t ReportRowCapacity = 96;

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
void writeEdgeRow(Console& console, uint8_t inTree, uint8_t joining, uint16_t weight, ReportRows* rows = nullptr);
void writeDisconnectedRow(Console& console, ReportRows* rows = nullptr);
void writeTotalRow(Console& console, uint32_t totalWeight, ReportRows* rows = nullptr);
// Whether another tree has the same length: one row when none has, else two
// rows naming the swap.
void writeVerdictRows(Console& console, const std::optional<TreeSwap>& swap, ReportRows* rows = nullptr);
void writeReportFooter(Console& console);

}  // namespace ostov
