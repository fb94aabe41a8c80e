#pragma once

#include <string>
#include <vector>

#include "console/screen.h"

namespace ostov::testing {

// Row y (1-based) of the screen as UTF-8 text, trailing blanks kept.
std::string screenRow(const Screen& screen, uint8_t y);

// Columns x1..x2 of row y as UTF-8 text.
std::string screenText(const Screen& screen, uint8_t x1, uint8_t x2, uint8_t y);

// All 25 rows, trailing blanks cut, for golden comparisons.
std::vector<std::string> screenLines(const Screen& screen);

// Row y as one hex digit per cell: the background ('b') or foreground ('f')
// colour, so a colour map reads like the screen.
std::string colourRow(const Screen& screen, uint8_t y, char which);

}  // namespace ostov::testing
