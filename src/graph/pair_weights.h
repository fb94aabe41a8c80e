#pragma once

#include <array>
#include <cstdint>

#include "graph/graph_store.h"

namespace ostov {

// One weight for each pair of vertices 1..60, either way round: what the
// label of the pair's line says. A fixed table, so a pass allocates nothing.
class PairWeights {
public:
    // Keeps the weight for the pair unless a lighter one is there; pairs
    // outside 1..60 are left out.
    void keepLightest(uint8_t a, uint8_t b, uint16_t weight);
    bool has(uint8_t a, uint8_t b) const { return inRange(a, b) && present_[slot(a, b)]; }
    // 0 for a pair without a weight.
    uint16_t at(uint8_t a, uint8_t b) const { return has(a, b) ? weights_[slot(a, b)] : 0; }

private:
    static constexpr uint16_t Side = MaxVertices + 1;
    static bool inRange(uint8_t a, uint8_t b) { return a >= 1 && b >= 1 && a <= MaxVertices && b <= MaxVertices; }
    static uint16_t slot(uint8_t a, uint8_t b) { return static_cast<uint16_t>(a < b ? a * Side + b : b * Side + a); }

    std::array<uint16_t, Side * Side> weights_{};
    std::array<bool, Side * Side> present_{};
};

// The lightest weight typed for each pair of the store's graph, read from its
// edge list with the last vertex's range ending at nextEdge (so it holds
// whether the list is closed yet or not). It is also the weight of the edge
// that the search takes into the tree for a pair: every entry has its mirror,
// so all the pair's entries leave the tree from its end already in it, and
// the search takes the lightest entry leaving the tree.
PairWeights lightestWeights(const GraphStore& store);

}  // namespace ostov
