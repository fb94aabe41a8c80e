#include "search/tree_growth.h"

#include <algorithm>

namespace ostov {
namespace {

constexpr uint16_t NoEntry = 0;

// The lightest of the entries offered so far. Every weight takes part, and of
// equally light entries the first one offered stays.
class LightestEntry {
public:
    void offer(uint16_t entry, uint16_t weight) {
        if (chosen_ == NoEntry || weight < minWeight_) {
            chosen_ = entry;
            minWeight_ = weight;
        }
    }
    uint16_t chosen() const { return chosen_; }

private:
    uint16_t chosen_ = NoEntry;
    uint16_t minWeight_ = 0;
};

}  // namespace

TreeGrowth::TreeGrowth(uint8_t vertexCount, uint16_t entryCount, const EdgeList& edges, const FirstEdgeIndex& firstEdge,
                       NeighbourSets& adjacency)
    : vertexCount_(vertexCount),
      // Never read past the list's declared length, whatever the caller passes.
      entryCount_(std::min(entryCount, EdgeCapacity)),
      edges_(edges),
      firstEdge_(firstEdge),
      adjacency_(adjacency) {
    for (uint8_t v = 1; v <= vertexCount_; ++v) adjacency_[v].makeEmpty();
}

std::optional<TreeEdge> TreeGrowth::next() {
    if (spansAllVertices()) return std::nullopt;
    const uint16_t entry = treeSize_ == 1 ? lightestEntry() : lightestLeavingEntry();
    if (entry == NoEntry) return std::nullopt;
    return join(entry);
}

uint16_t TreeGrowth::lightestEntry() const {
    LightestEntry lightest;
    for (uint16_t k = 1; k <= entryCount_; ++k) lightest.offer(k, edges_[k].weight);
    return lightest.chosen();
}

// Candidates are visited by tree vertex, then by entry index, which decides ties.
uint16_t TreeGrowth::lightestLeavingEntry() const {
    LightestEntry lightest;
    for (uint8_t i = 1; i <= vertexCount_; ++i) {
        if (!treeSet_.contains(i)) continue;
        for (uint16_t k = firstEdge_[i]; k < firstEdge_[i + 1]; ++k) {
            if (!treeSet_.contains(edges_[k].target)) lightest.offer(k, edges_[k].weight);
        }
    }
    return lightest.chosen();
}

TreeEdge TreeGrowth::join(uint16_t entry) {
    const TreeEdge edge{entry, entryOwner(vertexCount_, firstEdge_, entry), edges_[entry].target, edges_[entry].weight};
    adjacency_[edge.inTree].add(edge.joining);
    adjacency_[edge.joining].add(edge.inTree);
    treeSet_.add(edge.inTree);
    treeSet_.add(edge.joining);
    ++treeSize_;
    totalWeight_ += edge.weight;
    return edge;
}

}  // namespace ostov
