#pragma once

#include <cstdint>

#include "graph/graph_store.h"

namespace ostov {

// One edge as it joins the tree: its entry, the entry's owner (already in the
// tree, except for the first edge), the entry's target and the weight. An
// edge of Kruskal's forest names its lower vertex first.
struct TreeEdge {
    uint16_t entry = 0;
    uint8_t inTree = 0;
    uint8_t joining = 0;
    uint16_t weight = 0;
    friend constexpr bool operator==(TreeEdge, TreeEdge) = default;
};

inline constexpr uint16_t NoEntry = 0;

// The lightest entry in the range of from whose target is to (the lowest
// index among equally light ones), or NoEntry. Each entry has its mirror of
// the same weight, so its weight is the pair's lightest either way.
uint16_t lightestEntryOf(uint8_t vertexCount, const EdgeList& edges, const FirstEdgeIndex& firstEdge, uint8_t from,
                         uint8_t to);

}  // namespace ostov
