#pragma once

#include <cstdint>
#include <vector>

#include "graphics/picture.h"
#include "platform/symbols_view.h"

namespace ostov::platform {

// The palette colour that a colour index shows: index 0 is the background.
inline uint8_t shownColour(const graphics::Picture& picture, uint8_t colour) {
    colour &= 0x0F;
    return colour == 0 ? static_cast<uint8_t>(picture.background & 0x0F) : colour;
}

// Writes the picture's texts over the cells, in call order: each in its
// colour on the colour of the disc it stands on, centred on its point's
// cell. A text that would touch an earlier one moves to the nearest cells
// that leave a gap on both sides; where there are none, the later wins.
void placeLabels(const graphics::Picture& picture, uint16_t columns, uint16_t rows, std::vector<SymbolCell>& cells);

}  // namespace ostov::platform
