#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "graph/graph_store.h"
#include "search/growth.h"
#include "search/tree_edge.h"

namespace ostov {

// Prim's growth, one edge at a time, so that each edge can be reported the
// moment it joins: from the lightest edge of the whole list, or from a start
// vertex alone. The tree is built in adjacency[1..n], which the growth
// empties first.
class TreeGrowth final : public Growth {
public:
    // start: the vertex the tree starts from, or 0 (as for a vertex above n)
    // to start from the lightest edge.
    TreeGrowth(uint8_t vertexCount, uint16_t entryCount, const EdgeList& edges, const FirstEdgeIndex& firstEdge,
               NeighbourSets& adjacency, uint8_t start = 0);

    // The next edge of the tree: first the lightest entry of the list (unless
    // the tree starts from a vertex), then each time the lightest entry that
    // leaves the tree. Nothing once the tree spans every vertex or when no
    // entry leaves it.
    std::optional<TreeEdge> peek() const override;
    Judgement judge(uint8_t a, uint8_t b) const override;
    void take(const TreeEdge& edge, GrowthSteps* steps) override;

    bool spansAllVertices() const override { return treeSize_ >= vertexCount_; }
    uint32_t totalWeight() const override { return totalWeight_; }
    std::span<const TreeEdge> joined() const override { return {joined_.data(), joinedCount_}; }

private:
    // Whether the tree is still empty: growth from the lightest edge, before it.
    bool beforeFirstEdge() const { return joinedCount_ == 0 && start_ == 0; }
    uint16_t lightestEntry() const;
    uint16_t lightestLeavingEntry() const;
    void tellCandidates(const TreeEdge& taken, GrowthSteps& steps) const;
    void offerEntriesOf(uint8_t vertex);

    const uint8_t vertexCount_;
    const uint16_t entryCount_;
    const EdgeList& edges_;
    const FirstEdgeIndex& firstEdge_;
    NeighbourSets& adjacency_;
    const uint8_t start_;
    VertexSet treeSet_{};
    // Before the first edge the tree is a single vertex, which spans a
    // one-vertex graph; each edge adds one.
    uint8_t treeSize_ = 1;
    uint8_t joinedCount_ = 0;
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
