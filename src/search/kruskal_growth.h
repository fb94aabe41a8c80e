#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "graph/graph.h"
#include "search/growth.h"
#include "search/tree.h"

namespace ostov {

// Kruskal's growth of a forest, one edge at a time: the typed edges (the
// entries whose owner is the lower vertex) in order of weight, the earlier
// typed first among equal weights, each taken when it joins two different
// trees. Edges name their lower vertex first, as typed.
class KruskalGrowth final : public Growth {
public:
    // The graph outlives the growth.
    explicit KruskalGrowth(const Graph& graph);

    std::optional<TreeEdge> peek() const override;
    Judgement judge(uint8_t a, uint8_t b) const override;
    void take(const TreeEdge& edge, GrowthSteps* steps) override;

    const Tree& tree() const override { return forest_; }

private:
    TreeEdge edgeOf(uint16_t entry) const;
    bool closesCycle(uint16_t entry) const;
    // The position in order_ of the first edge from `from` on that joins two trees, or count_.
    uint16_t firstJoining(uint16_t from) const;
    void tellTie(const TreeEdge& taken, GrowthSteps& steps) const;

    const Graph& graph_;
    // The typed entries, with their owners, in the order the method looks at them.
    struct Typed {
        uint16_t entry = 0;
        uint8_t owner = 0;
    };
    std::array<Typed, MaxTypedEdges> order_{};
    uint16_t count_ = 0;
    // Every edge before this position closes a cycle or has been taken.
    uint16_t position_ = 0;
    // The tree of the forest each vertex is in, named by one of its vertices.
    std::array<uint8_t, MaxVertices + 1> tree_{};
    // The pairs taken, both ways.
    NeighbourSets taken_{};
    // Whether a listener has been told the order.
    bool orderTold_ = false;
    Tree forest_;
};

// The edges of a tree reordered so that each joins a new vertex to those
// before it, as Prim's growth gives them (what the verdict on the tree
// reads): from the first edge on, each time the first edge of the list that
// touches the tree so far, named from the tree's end. Returns how many fit;
// an edge that never touches the others is left out. Every edge's ends are
// vertices 1..60.
uint8_t hangFromFirstEdge(std::span<const TreeEdge> tree, std::array<TreeEdge, MaxVertices - 1>& hung);

}  // namespace ostov
