#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "graph/graph.h"
#include "search/growth_method.h"
#include "search/tree.h"

namespace ostov {

// A vertex pair as the report writes it: the owner of the entry that stands
// for the pair, then the entry's target.
struct VertexPair {
    uint8_t from = 0;
    uint8_t to = 0;
    friend constexpr bool operator==(VertexPair, VertexPair) = default;
};

// Another minimum spanning tree, one swap away: the graph's pair `added`
// takes the place of the tree edge `removed`.
struct TreeSwap {
    VertexPair added;
    VertexPair removed;
    friend constexpr bool operator==(const TreeSwap&, const TreeSwap&) = default;
};

// Whether tree is the only minimum spanning tree of the graph: nothing if so,
// else the swap to another one. tree is a minimum spanning tree as Prim's
// growth gives it, each edge joining a vertex to those before.
//
// A tree is a set of vertex pairs, so an entry typed twice counts once, with
// its lightest weight. The pairs are taken in the order of the list: by entry
// index, each at its first entry, which also names it; with the dialog's
// ranges that is by lower vertex, then in typing order. The first pair outside
// the tree whose weight equals that of a heaviest edge on the tree path
// between its ends is added; the first such edge on the path from the pair's
// owner is removed, named as its report row names it.
std::optional<TreeSwap> sameLengthSwap(const Graph& graph, std::span<const TreeEdge> tree);

// The same for the spanning tree a method grew: Kruskal's edges are hung from
// the first one, and the edge its swap removes is named lower vertex first,
// as Kruskal's rows name it.
std::optional<TreeSwap> sameLengthSwap(const Graph& graph, const Tree& tree, GrowthMethod method);

}  // namespace ostov
