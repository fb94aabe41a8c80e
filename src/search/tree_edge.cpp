/*
 * Finds the lightest entry between two vertices by scanning the range of one of them.
 */
#include "search/tree_edge.h"

namespace ostov {

uint16_t lightestEntryOf(uint8_t vertexCount, const EdgeList& edges, const FirstEdgeIndex& firstEdge, uint8_t from,
                         uint8_t to) {
    // Checked before indexing, so that from + 1 reaches at most the closing index after the last
    // vertex.
    if (from < 1 || from > vertexCount || to < 1 || to > vertexCount || from == to) return NoEntry;
    uint16_t chosen = NoEntry;
    for (uint16_t k = firstEdge[from]; k < firstEdge[from + 1]; ++k) {
        if (edges[k].target != to) continue;
        if (chosen == NoEntry || edges[k].weight < edges[chosen].weight) chosen = k;
    }
    return chosen;
}

}  // namespace ostov
