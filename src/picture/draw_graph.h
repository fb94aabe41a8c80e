#pragma once

#include <cstdint>

#include "console/console.h"
#include "graph/graph_store.h"
#include "graphics/graphics.h"

namespace ostov {

// The draw prompt and, unless Esc answers it, the picture of the graph that
// the sets describe until the next key. The sets are a private copy, so the
// store stays as it was. On return the prompt's window and colours are active.
void drawGraph(Console& console, graphics::Graphics& graphics, uint8_t vertexCount, NeighbourSets adjacency);

}  // namespace ostov
