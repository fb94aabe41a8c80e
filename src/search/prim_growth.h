#pragma once

#include <cstdint>
#include <optional>

#include "graph/graph.h"
#include "search/growth.h"
#include "search/tree.h"

namespace ostov {

// Prim's method, one edge at a time, so that each edge can be reported the
// moment it joins: from the lightest edge of the whole list, or from a start
// vertex alone, each time the lightest entry that leaves the tree.
class PrimGrowth final : public Growth {
public:
    // start: the vertex the tree starts from, or 0 (as for a vertex above n)
    // to start from the lightest edge. The graph outlives the growth.
    explicit PrimGrowth(const Graph& graph, uint8_t start = 0);

    // The next edge of the tree: first the lightest entry of the list (unless
    // the tree starts from a vertex), then each time the lightest entry that
    // leaves the tree. Nothing once the tree spans every vertex or when no
    // entry leaves it.
    std::optional<TreeEdge> peek() const override;
    Judgement judge(uint8_t a, uint8_t b) const override;
    void take(const TreeEdge& edge, GrowthSteps* steps) override;
    const Tree& tree() const override { return tree_; }

private:
    // Whether the tree is still empty: growth from the lightest edge, before it.
    bool beforeFirstEdge() const { return tree_.edges().empty() && start_ == 0; }
    uint16_t lightestEntry() const;
    uint16_t lightestLeavingEntry() const;
    void tellCandidates(const TreeEdge& taken, GrowthSteps& steps) const;
    void tellTie(const TreeEdge& taken, GrowthSteps& steps) const;
    void offerEntriesOf(uint8_t vertex);

    const Graph& graph_;
    const uint8_t start_;
    VertexSet treeSet_{};
    Tree tree_;
    // For each vertex outside the tree, the lightest entry from the tree to it.
    struct Candidate {
        uint16_t entry = NoEntry;
        uint16_t weight = 0;
    };
    OneBased<Candidate, MaxVertices> best_{};
};

}  // namespace ostov
