#include "search/tree_growth.h"

#include <cassert>

namespace ostov {
namespace {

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
                       NeighbourSets& adjacency, uint8_t start)
    : vertexCount_(vertexCount),
      entryCount_(entryCount),
      edges_(edges),
      firstEdge_(firstEdge),
      adjacency_(adjacency),
      start_(start >= 1 && start <= vertexCount ? start : 0) {
    // The count and the closed list describe the same entries: the first edge
    // is looked for among the one, the leaving edges among the other.
    assert(entryCount_ == firstEdge_[vertexCount_ + 1] - 1);
    for (uint8_t v = 1; v <= vertexCount_; ++v) adjacency_[v].makeEmpty();
    if (start_ != 0) {
        treeSet_.add(start_);
        offerEntriesOf(start_);
    }
}

std::optional<TreeEdge> TreeGrowth::peek() const {
    if (spansAllVertices()) return std::nullopt;
    const uint16_t entry = beforeFirstEdge() ? lightestEntry() : lightestLeavingEntry();
    if (entry == NoEntry) return std::nullopt;
    return TreeEdge{entry, entryOwner(vertexCount_, firstEdge_, entry), edges_[entry].target, edges_[entry].weight};
}

Judgement TreeGrowth::judge(uint8_t a, uint8_t b) const {
    const std::optional<TreeEdge> own = peek();
    if (!own || lightestEntryOf(vertexCount_, edges_, firstEdge_, a, b) == NoEntry) return {AnswerVerdict::NoSuchEdge};
    if (treeSet_.contains(a) && treeSet_.contains(b)) return {AnswerVerdict::BothInTree};
    if (!beforeFirstEdge() && !treeSet_.contains(a) && !treeSet_.contains(b)) return {AnswerVerdict::NotTouchingTree};
    // The row names the tree's end first; before the first edge, the lower vertex.
    const bool aFirst = beforeFirstEdge() ? a < b : treeSet_.contains(a);
    const uint8_t from = aFirst ? a : b;
    const uint8_t to = aFirst ? b : a;
    const uint16_t entry = lightestEntryOf(vertexCount_, edges_, firstEdge_, from, to);
    if (edges_[entry].weight > own->weight) return {AnswerVerdict::LighterExists};
    return {AnswerVerdict::Right, {entry, from, to, edges_[entry].weight}};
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

// Every entry from the tree to a vertex outside it, but the taken pair's.
void TreeGrowth::tellCandidates(const TreeEdge& taken, GrowthSteps& steps) const {
    for (uint8_t v = 1; v <= vertexCount_; ++v) {
        if (!treeSet_.contains(v)) continue;
        for (uint16_t k = firstEdge_[v]; k < firstEdge_[v + 1]; ++k) {
            const uint8_t target = edges_[k].target;
            if (target < 1 || target > vertexCount_ || treeSet_.contains(target)) continue;
            if (v == taken.inTree && target == taken.joining) continue;
            steps.candidate({v, target, edges_[k].weight});
        }
    }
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

void TreeGrowth::take(const TreeEdge& edge, GrowthSteps* steps) {
    if (steps != nullptr) {
        tellCandidates(edge, *steps);
        const StepReason reason = beforeFirstEdge() ? StepReason::LightestInGraph : StepReason::LightestLeavingTree;
        steps->step({edge.inTree, edge.joining, edge.weight}, reason);
    }
    adjacency_[edge.inTree].add(edge.joining);
    adjacency_[edge.joining].add(edge.inTree);
    const bool ownerJoinsToo = !treeSet_.contains(edge.inTree);
    treeSet_.add(edge.inTree);
    treeSet_.add(edge.joining);
    if (ownerJoinsToo) offerEntriesOf(edge.inTree);
    offerEntriesOf(edge.joining);
    joined_[joinedCount_++] = edge;
    ++treeSize_;
    totalWeight_ += edge.weight;
}

}  // namespace ostov
