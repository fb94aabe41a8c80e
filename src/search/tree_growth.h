#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "graph/graph_store.h"
#include "search/growth_steps.h"

namespace ostov {

// One edge as it joins the tree: its entry, the entry's owner (already in the
// tree, except for the first edge), the entry's target and the weight.
struct TreeEdge {
    uint16_t entry = 0;
    uint8_t inTree = 0;
    uint8_t joining = 0;
    uint16_t weight = 0;
    friend constexpr bool operator==(TreeEdge, TreeEdge) = default;
};

// Prim's growth from the lightest edge of the whole list, one edge at a time,
// so that each edge can be reported the moment it joins. The tree is built in
// adjacency[1..n], which the growth empties first.
class TreeGrowth {
public:
    TreeGrowth(uint8_t vertexCount, uint16_t entryCount, const EdgeList& edges, const FirstEdgeIndex& firstEdge,
               NeighbourSets& adjacency, GrowthSteps* steps = nullptr);

    // The next edge of the tree: first the lightest entry of the list, then
    // each time the lightest entry that leaves the tree. Nothing once the tree
    // spans every vertex or when no entry leaves it. The steps, when told,
    // hear of each edge, after the edges it was chosen from (the entries
    // from the tree to a vertex outside it; none before the first), and of
    // the end of a graph that is not connected.
    std::optional<TreeEdge> next();

    bool spansAllVertices() const { return treeSize_ >= vertexCount_; }
    uint32_t totalWeight() const { return totalWeight_; }
    // The edges given so far, in the order they joined.
    std::span<const TreeEdge> joined() const { return {joined_.data(), treeSize_ - 1u}; }

private:
    uint16_t lightestEntry() const;
    uint16_t lightestLeavingEntry() const;
    TreeEdge join(uint16_t entry);
    void offerEntriesOf(uint8_t vertex);
    void tellLeavingEntries() const;

    const uint8_t vertexCount_;
    const uint16_t entryCount_;
    const EdgeList& edges_;
    const FirstEdgeIndex& firstEdge_;
    NeighbourSets& adjacency_;
    GrowthSteps* steps_;
    VertexSet treeSet_{};
    // Before the first edge the tree is a single vertex, which spans a
    // one-vertex graph; each edge adds one.
    uint8_t treeSize_ = 1;
    uint32_t totalWeight_ = 0;
    std::array<TreeEdge, MaxVertices - 1> joined_{};
    // For each vertex outside the tree, the lightest entry from the tree to it.
    struct Candidate {
        uint16_t entry = 0;
        uint16_t weight = 0;
    };
    OneBased<Candidate, MaxVertices> best_{};
};

}  // namespace ostov
