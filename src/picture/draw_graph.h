#pragma once

#include <cstdint>

#include "console/console.h"
#include "graph/graph_store.h"

namespace ostov {

// The draw prompt and the picture of the graph that the sets describe.
void drawGraph(Console& console, uint8_t vertexCount, NeighbourSets adjacency);

}  // namespace ostov
