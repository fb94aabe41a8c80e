#include "graph/graph_store.h"

namespace ostov {

uint8_t entryOwner(uint8_t vertexCount, const FirstEdgeIndex& firstEdge, uint16_t k) {
    for (uint8_t v = 1; v <= vertexCount; ++v) {
        if (firstEdge[v + 1] > k) return v;
    }
    return 0;
}

}  // namespace ostov
