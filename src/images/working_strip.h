#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ansi/terminal_colours.h"
#include "graphics/drawing.h"

namespace ostov::images {

// The fewest columns a strip of working data takes: a mark, a blank, the
// widest pair {59,60}, a blank and the widest weight.
inline constexpr uint16_t WorkingStripWidth = 16;

// One row of a strip of working data: its text and its palette colour.
struct WorkingRow {
    std::u32string text;
    uint8_t colour = 0;
};

// The rows that list a drawing's working data in a strip `width` columns wide
// and `rows` high: its heading, then as many edges as fit, each its mark
// (► chosen, + taken, × closes a cycle, · to come), its pair and its weight
// at the right, «…» in place of the edges left out before or after. Where
// not all fit, the chosen one stands a third of the way down. Nothing for a
// drawing without working data.
std::vector<WorkingRow> workingRows(const graphics::WorkingData& working, uint16_t width, uint16_t rows);

// The bytes that write those rows at `column` from the window's first row,
// each in its colour made light enough to read on black.
std::string workingStripBytes(const graphics::WorkingData& working, uint16_t column, uint16_t width, uint16_t rows,
                              ansi::ColourMode colours);

}  // namespace ostov::images
