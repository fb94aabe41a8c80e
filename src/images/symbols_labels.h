#pragma once

#include <cstdint>
#include <vector>

#include "graphics/drawing.h"
#include "images/symbol_cell.h"

namespace ostov::images {

// The palette colour that a colour index shows: index 0 is the background.
inline uint8_t shownColour(const graphics::Drawing& drawing, uint8_t colour) {
    colour &= 0x0F;
    return colour == 0 ? static_cast<uint8_t>(drawing.background & 0x0F)
                       : static_cast<uint8_t>(drawing.shown[colour] & 0x0F);
}

// The cell (or dot) of a grid `count` wide that holds the centre of pixel
// `coordinate` of a mode `extent` wide; below 0 for pixels before the grid.
int32_t gridIndex(int32_t coordinate, uint32_t count, uint16_t extent);

// Writes the picture's texts over the cells, in call order: each in its
// colour on the colour of the disc it stands on (on a disc with a ring round
// it, in the disc's colour on the ring's), centred on its point's cell. A
// text that would touch an earlier one moves to the nearest cells that leave
// a gap on both sides; where there are none, the later wins. Returns which
// cells the texts took.
std::vector<bool> placeLabels(const graphics::Drawing& drawing, uint16_t columns, uint16_t rows,
                              std::vector<SymbolCell>& cells);

// Writes the labels of lines over the cells, in call order, each in its
// colour on its box's: on the cells of its line, from the line's middle
// outwards, the first place that covers no disc cell and leaves a cell's gap
// to every text and earlier label; where there is none it is left out.
void placeLineLabels(const graphics::Drawing& drawing, uint16_t columns, uint16_t rows,
                     const std::vector<bool>& discCells, const std::vector<bool>& texts,
                     std::vector<SymbolCell>& cells);

}  // namespace ostov::images
