#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "graph/entry_store.h"
#include "graph/graph_store.h"
#include "search/growth.h"
#include "search/tree_edge.h"

namespace ostov {

// Kruskal's growth of a forest, one edge at a time: the typed edges (the
// entries whose owner is the lower vertex) in order of weight, the earlier
// typed first among equal weights, each taken when it joins two different
// trees. The forest is built in adjacency[1..n], which the growth empties
// first. Edges name their lower vertex first, as typed.
class KruskalGrowth final : public Growth {
public:
    KruskalGrowth(uint8_t vertexCount, uint16_t entryCount, const EdgeList& edges, const FirstEdgeIndex& firstEdge,
                  NeighbourSets& adjacency);

    std::optional<TreeEdge> peek() const override;
    Judgement judge(uint8_t a, uint8_t b) const override;
    void take(const TreeEdge& edge, GrowthSteps* steps) override;

    bool spansAllVertices() const override { return joinedCount_ + 1u >= vertexCount_; }
    uint32_t totalWeight() const override { return totalWeight_; }
    std::span<const TreeEdge> joined() const override { return {joined_.data(), joinedCount_}; }

private:
    TreeEdge edgeOf(uint16_t entry) const;
    bool closesCycle(uint16_t entry) const;
    // The position in order_ of the first edge from `from` on that joins two trees, or count_.
    uint16_t firstJoining(uint16_t from) const;

    const uint8_t vertexCount_;
    const EdgeList& edges_;
    const FirstEdgeIndex& firstEdge_;
    NeighbourSets& adjacency_;
    // The typed entries, with their owners, in the order the method looks at them.
    struct Typed {
        uint16_t entry = 0;
        uint8_t owner = 0;
    };
    std::array<Typed, MaxTypedEntries> order_{};
    uint16_t count_ = 0;
    // Every edge before this position closes a cycle or has been taken.
    uint16_t position_ = 0;
    // The tree of the forest each vertex is in, named by one of its vertices.
    std::array<uint8_t, MaxVertices + 1> tree_{};
    uint8_t joinedCount_ = 0;
    uint32_t totalWeight_ = 0;
    std::array<TreeEdge, MaxVertices - 1> joined_{};
};

// The edges of a tree reordered so that each joins a new vertex to those
// before it, as Prim's growth gives them (what the verdict on the tree
// reads): from the first edge on, each time the first edge of the list that
// touches the tree so far, named from the tree's end. Returns how many fit;
// an edge that never touches the others is left out. Every edge's ends are
// vertices 1..60.
uint8_t hangFromFirstEdge(std::span<const TreeEdge> tree, std::array<TreeEdge, MaxVertices - 1>& hung);

}  // namespace ostov
