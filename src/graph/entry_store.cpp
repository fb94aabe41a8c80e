#include "graph/entry_store.h"

namespace ostov {

void beginPass(GraphStore& store) {
    for (uint8_t v = 1; v <= store.vertexCount; ++v) store.adjacency[v].makeEmpty();
    store.nextEdge = 1;
}

void openRange(GraphStore& store, uint8_t i) {
    store.firstEdge[i] = store.nextEdge;
    // The bound is fixed before the scan: the mirrors appended here are not
    // scanned again. Every entry below it belongs to a vertex under i, whose
    // range is already closed, so entryOwner never looks at i or above.
    const uint16_t last = static_cast<uint16_t>(store.nextEdge - 1);
    for (uint16_t k = 1; k <= last; ++k) {
        if (store.edges[k].target != i) continue;
        store.edges[store.nextEdge] = {entryOwner(store.vertexCount, store.firstEdge, k), store.edges[k].weight};
        ++store.nextEdge;
    }
}

void appendTyped(GraphStore& store, uint8_t i, uint8_t v, uint16_t weight) {
    store.adjacency[i].add(v);
    store.adjacency[v].add(i);
    store.edges[store.nextEdge] = {v, weight};
    ++store.nextEdge;
}

}  // namespace ostov
