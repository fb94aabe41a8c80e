#pragma once

#include <cstdint>

#include "graph/one_based.h"
#include "graph/vertex_set.h"

namespace ostov {

inline constexpr uint8_t MaxVertices = 60;
inline constexpr uint16_t EdgeCapacity = 3540;  // 60 x 59: every ordered pair

// One directed entry of the edge list; its source is the vertex whose
// entry range holds it.
struct EdgeEntry {
    uint8_t target = 0;
    uint16_t weight = 0;
    friend constexpr bool operator==(EdgeEntry, EdgeEntry) = default;
};

using NeighbourSets = OneBased<VertexSet, MaxVertices>;
using EdgeList = OneBased<EdgeEntry, EdgeCapacity>;
using FirstEdgeIndex = OneBased<uint16_t, EdgeCapacity>;

// The one graph of the run. The entries of vertex v are
// edges[firstEdge[v]] .. edges[firstEdge[v + 1] - 1].
struct GraphStore {
    uint8_t vertexCount = 0;
    NeighbourSets adjacency{};
    EdgeList edges{};
    FirstEdgeIndex firstEdge{};
    uint16_t nextEdge = 0;
};

// The vertex whose entry range holds entry k: the first v in 1..n with
// firstEdge[v + 1] > k. Only the ranges up to the owner are read, so a list
// still being filled can be asked about its closed ranges. Asking about an
// entry that no range holds is a fault of the caller (0 without asserts).
uint8_t entryOwner(uint8_t vertexCount, const FirstEdgeIndex& firstEdge, uint16_t k);

}  // namespace ostov
