#pragma once

#include <cstdint>

#include "console/console.h"
#include "graph/graph_store.h"

namespace ostov {

// Grows a minimum spanning tree from the lightest edge, prints the report on
// the full screen, and leaves only the tree's edges in adjacency[1..n].
void findSpanningTree(Console& console, uint8_t vertexCount, uint16_t entryCount, const EdgeList& edges,
                      const FirstEdgeIndex& firstEdge, NeighbourSets& adjacency);

}  // namespace ostov
