/*
 * Finds an entry's source by scanning the range ends upwards, as entries store only their target.
 */
#include "graph/graph_store.h"

#include <cassert>

namespace ostov {

uint8_t entryOwner(uint8_t vertexCount, const FirstEdgeIndex& firstEdge, uint16_t k) {
    assert(k >= firstEdge[1] && "no range holds an entry below the first");
    for (uint8_t v = 1; v <= vertexCount; ++v) {
        // An empty range ends where it starts, so it is passed over.
        if (firstEdge[v + 1] > k) return v;
    }
    assert(false && "no range holds an entry past the last");
    return 0;
}

}  // namespace ostov
