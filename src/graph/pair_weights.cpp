/*
 * Boils the directed entries down to one minimum per unordered pair, offering them in turn to a
 * symmetric table.
 */
#include "graph/pair_weights.h"

#include <algorithm>

namespace ostov {

void PairWeights::keepLightest(uint8_t a, uint8_t b, uint16_t weight) {
    if (!inRange(a, b)) return;
    const uint16_t i = slot(a, b);
    // present_ tells a stored weight of 0 from an empty slot.
    if (present_[i] && weights_[i] <= weight) return;
    weights_[i] = weight;
    present_[i] = true;
}

PairWeights lightestWeights(const GraphStore& store) {
    PairWeights weights;
    const uint8_t n = std::min(store.vertexCount, MaxVertices);
    for (uint8_t v = 1; v <= n; ++v) {
        const uint16_t end = v < n ? store.firstEdge[v + 1] : store.nextEdge;
        // Index 0 lies outside the one-based list, so a start of 0 becomes 1.
        for (uint16_t k = std::max<uint16_t>(store.firstEdge[v], 1); k < end && k <= EdgeCapacity; ++k) {
            weights.keepLightest(v, store.edges[k].target, store.edges[k].weight);
        }
    }
    return weights;
}

}  // namespace ostov
