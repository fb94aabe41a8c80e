#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/drawing.h"
#include "images/symbol_cell.h"

namespace ostov::images {

// The characters a picture is drawn with where the terminal shows no images:
// braille dots (2 x 4 to a cell) for the lines, or half blocks (1 x 2) for a
// console font that has no braille.
enum class SymbolSet : uint8_t { Braille, Blocks };

// The picture's calls drawn anew on columns x rows cells, row by row, the
// 640 x 480 mode stretched over them on each axis alone; a dashed line is
// dotted, in every other cell it passes through. A label wins over a
// disc and a disc over a line; a label that would run into an earlier one
// moves to the nearest cells where it reads on its own. The legend goes in
// a corner that all of them leave free (placeLegendCells).
std::vector<SymbolCell> plotSymbols(const graphics::Drawing& drawing, uint16_t columns, uint16_t rows, SymbolSet set);

}  // namespace ostov::images
