#pragma once

#include <cstdint>

#include "console/console.h"

namespace ostov {

// The report box of the search, written line by line in light magenta on
// black from the top of the full screen; the screen scrolls when it is full.

// Clears the full screen and writes the box's top line.
void writeReportHeader(Console& console);
void writeEdgeRow(Console& console, uint8_t inTree, uint8_t joining, uint16_t weight);
void writeDisconnectedRow(Console& console);
void writeTotalRow(Console& console, uint32_t totalWeight);
void writeReportFooter(Console& console);

}  // namespace ostov
