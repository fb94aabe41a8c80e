/*
 * Replays typed edges through the entry store's own functions, vertex by vertex.
 */
#include "support/typed_store.h"

#include "graph/entry_store.h"

namespace ostov::testing {

GraphStore storeOf(uint8_t n, const Weighted& typed) {
    GraphStore store;
    store.vertexCount = n;
    beginPass(store);
    for (uint8_t i = 1; i <= n; ++i) {
        openRange(store, i);
        for (const auto& [a, b, w] : typed) {
            // Within one vertex, entries keep their order in typed.
            if (a == i) appendTyped(store, a, b, w);
        }
    }
    // Gives the last vertex's range its end.
    store.firstEdge[n + 1] = store.nextEdge;
    return store;
}

}  // namespace ostov::testing
