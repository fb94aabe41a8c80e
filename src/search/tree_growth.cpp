#include "search/tree_growth.h"

#include <cassert>

namespace ostov {
namespace {

constexpr uint16_t NoEntry = 0;

// The lightest of the entries offered so far. Every weight takes part, and of
// equally light entries the one with the lowest index wins.
class LightestEntry {
public:
    void offer(uint16_t entry, uint16_t weight) {
        if (chosen_ == NoEntry || weight < minWeight_ || (weight == minWeight_ && entry < chosen_)) {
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
                       NeighbourSets& adjacency, GrowthSteps* steps)
    : vertexCount_(vertexCount),
      entryCount_(entryCount),
      edges_(edges),
      firstEdge_(firstEdge),
      adjacency_(adjacency),
      steps_(steps) {
    // The count and the closed list describe the same entries: the first edge
    // is looked for among the one, the leaving edges among the other.
    assert(entryCount_ == firstEdge_[vertexCount_ + 1] - 1);
    for (uint8_t v = 1; v <= vertexCount_; ++v) adjacency_[v].makeEmpty();
}

std::optional<TreeEdge> TreeGrowth::next() {
    if (spansAllVertices()) return std::nullopt;
    const bool first = treeSize_ == 1;
    if (steps_ != nullptr && !first) tellLeavingEntries();
    const uint16_t entry = first ? lightestEntry() : lightestLeavingEntry();
    if (entry == NoEntry) {
        if (steps_ != nullptr) steps_->disconnected();
        return std::nullopt;
    }
    const TreeEdge edge = join(entry);
    if (steps_ != nullptr) {
        steps_->step({edge.inTree, edge.joining, edge.weight},
                     first ? StepReason::LightestInGraph : StepReason::LightestLeavingTree);
    }
    return edge;
}

void TreeGrowth::tellLeavingEntries() const {
    for (uint8_t v = 1; v <= vertexCount_; ++v) {
        if (!treeSet_.contains(v)) continue;
        for (uint16_t k = firstEdge_[v]; k < firstEdge_[v + 1]; ++k) {
            const uint8_t target = edges_[k].target;
            if (target < 1 || target > vertexCount_ || treeSet_.contains(target)) continue;
            steps_->candidate({v, target, edges_[k].weight});
        }
    }
}

uint16_t TreeGrowth::lightestEntry() const {
    LightestEntry lightest;
    for (uint16_t k = 1; k <= entryCount_; ++k) lightest.offer(k, edges_[k].weight);
    return lightest.chosen();
}

// The ranges lie in vertex order, so visiting the tree's ranges vertex by
// vertex offers the leaving entries in index order: of equally light ones the
// lowest index wins. Each vertex outside the tree keeps the best entry that
// reaches it, so one step looks at n candidates instead of every range.
uint16_t TreeGrowth::lightestLeavingEntry() const {
    LightestEntry lightest;
    for (uint8_t v = 1; v <= vertexCount_; ++v) {
        const Candidate& candidate = best_[v];
        if (candidate.entry != NoEntry && !treeSet_.contains(v)) lightest.offer(candidate.entry, candidate.weight);
    }
    return lightest.chosen();
}

void TreeGrowth::offerEntriesOf(uint8_t vertex) {
    for (uint16_t k = firstEdge_[vertex]; k < firstEdge_[vertex + 1]; ++k) {
        const uint8_t target = edges_[k].target;
        if (target < 1 || target > vertexCount_ || treeSet_.contains(target)) continue;
        Candidate& candidate = best_[target];
        const uint16_t weight = edges_[k].weight;
        if (candidate.entry == NoEntry || weight < candidate.weight ||
            (weight == candidate.weight && k < candidate.entry)) {
            candidate = {k, weight};
        }
    }
}

TreeEdge TreeGrowth::join(uint16_t entry) {
    const TreeEdge edge{entry, entryOwner(vertexCount_, firstEdge_, entry), edges_[entry].target, edges_[entry].weight};
    adjacency_[edge.inTree].add(edge.joining);
    adjacency_[edge.joining].add(edge.inTree);
    const bool ownerJoinsToo = !treeSet_.contains(edge.inTree);
    treeSet_.add(edge.inTree);
    treeSet_.add(edge.joining);
    if (ownerJoinsToo) offerEntriesOf(edge.inTree);
    offerEntriesOf(edge.joining);
    joined_[treeSize_ - 1] = edge;
    ++treeSize_;
    totalWeight_ += edge.weight;
    return edge;
}

}  // namespace ostov
