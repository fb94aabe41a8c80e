#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "graph/graph.h"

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

// What a growth gives: its edges in the order they joined and their total.
// It spans the graph when it has an edge for every vertex but one; a graph
// that is not connected leaves it short.
class Tree {
public:
    explicit Tree(uint8_t vertexCount = 0) : vertexCount_(vertexCount) {}

    void add(const TreeEdge& edge) {
        if (count_ == edges_.size()) return;
        edges_[count_++] = edge;
        totalWeight_ += edge.weight;
    }

    std::span<const TreeEdge> edges() const { return {edges_.data(), count_}; }
    uint32_t totalWeight() const { return totalWeight_; }
    bool spansAllVertices() const { return count_ + 1u >= vertexCount_; }
    uint8_t vertexCount() const { return vertexCount_; }
    // The tree's neighbour sets, both ways, as a picture draws them.
    NeighbourSets neighbourSets() const {
        NeighbourSets sets{};
        for (const TreeEdge& edge : edges()) {
            sets[edge.inTree].add(edge.joining);
            sets[edge.joining].add(edge.inTree);
        }
        return sets;
    }

private:
    uint8_t vertexCount_;
    uint8_t count_ = 0;
    uint32_t totalWeight_ = 0;
    std::array<TreeEdge, MaxVertices - 1> edges_{};
};

}  // namespace ostov
