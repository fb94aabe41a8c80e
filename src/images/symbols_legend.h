#pragma once

#include <cstdint>
#include <vector>

#include "graphics/drawing.h"
#include "images/symbol_cell.h"

namespace ostov::images {

// Writes the drawing's legend over the cells as rows of text, each a stroke
// of two line characters in its colour (heavy for a thick line) and its
// meaning, in the first corner (top left, top right, bottom left, bottom
// right) whose cells, and a cell round them inside the picture, are all
// blank; where no corner is free it is left out.
void placeLegendCells(const graphics::Drawing& drawing, uint16_t columns, uint16_t rows,
                      std::vector<SymbolCell>& cells);

}  // namespace ostov::images
