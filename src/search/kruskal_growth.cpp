/*
 * Builds a minimum spanning forest by walking a weight-sorted edge list and merging vertex labels.
 * The constructor sorts the list once; after that peek and judge only read the state, and take
 * alone moves position_ and relabels tree_. Two vertices are in one tree exactly when their labels
 * match, which every cycle test relies on. A separate function reorders a finished tree so that it
 * grows outward from its first edge.
 */
#include "search/kruskal_growth.h"

#include <algorithm>

namespace ostov {

KruskalGrowth::KruskalGrowth(const Graph& graph) : graph_(graph), forest_(graph.vertexCount()) {
    for (uint8_t v = 1; v <= graph_.vertexCount(); ++v) {
        tree_[v] = v;
        for (const uint16_t k : graph_.entriesOf(v)) {
            // An edge is also stored mirrored in its other end's range; keeping only higher
            // targets lists it once, under its lower vertex.
            if (graph_.entry(k).target <= v || count_ == order_.size()) continue;
            order_[count_++] = {k, v};
        }
    }
    // Entries of lower vertices come first in the list, and within a range
    // in typing order, so the index breaks ties as typing order does.
    std::sort(order_.begin(), order_.begin() + count_, [this](Typed x, Typed y) {
        // std::sort does not keep equal elements in order, so the index must decide ties.
        const uint16_t wx = graph_.entry(x.entry).weight, wy = graph_.entry(y.entry).weight;
        return wx != wy ? wx < wy : x.entry < y.entry;
    });
}

// Here i is a position in order_, not an entry index of the graph.
TreeEdge KruskalGrowth::edgeOf(uint16_t i) const {
    const auto [entry, owner] = order_[i];
    return {entry, owner, graph_.entry(entry).target, graph_.entry(entry).weight};
}

bool KruskalGrowth::closesCycle(uint16_t i) const {
    return tree_[order_[i].owner] == tree_[graph_.entry(order_[i].entry).target];
}

uint16_t KruskalGrowth::firstJoining(uint16_t from) const {
    while (from < count_ && closesCycle(from)) ++from;
    return from;
}

std::optional<TreeEdge> KruskalGrowth::peek() const {
    if (spansAllVertices()) return std::nullopt;
    // position_ stays put, so that take can still report the edges skipped here.
    const uint16_t i = firstJoining(position_);
    if (i == count_) return std::nullopt;
    return edgeOf(i);
}

Judgement KruskalGrowth::judge(uint8_t a, uint8_t b) const {
    const std::optional<TreeEdge> own = peek();
    const uint8_t lower = std::min(a, b), higher = std::max(a, b);
    const uint16_t entry = graph_.lightestEntry(lower, higher);
    if (!own || entry == NoEntry) return {AnswerVerdict::NoSuchEdge};
    // Labels are read only once an entry is known to join the pair.
    if (tree_[lower] == tree_[higher]) return {AnswerVerdict::ClosesCycle};
    const uint16_t weight = graph_.entry(entry).weight;
    // Equal weight passes: against an own edge of 4, a joining pair of 4 is right and one of 5 is
    // not.
    if (weight > own->weight) return {AnswerVerdict::LighterExists};
    return {AnswerVerdict::Right, {entry, lower, higher, weight}};
}

// How many different pairs joining two trees are as light as the one taken,
// and which rule chose among them.
void KruskalGrowth::tellTie(const TreeEdge& taken, GrowthSteps& steps) const {
    // Must run before take moves position_ or merges labels, or the choice seen here would be a
    // different one.
    const std::optional<TreeEdge> own = peek();
    if (!own) return;
    NeighbourSets counted{};
    uint16_t asLight = 0;
    for (uint16_t i = firstJoining(position_); i < count_ && graph_.entry(order_[i].entry).weight == taken.weight;
         ++i) {
        if (closesCycle(i)) continue;
        const TreeEdge edge = edgeOf(i);
        // Parallel edges count once: 1-2, 1-2 and 3-4, all of weight 3, give two.
        if (counted[edge.inTree].contains(edge.joining)) continue;
        counted[edge.inTree].add(edge.joining);
        ++asLight;
    }
    if (asLight < 2) return;
    const bool named = own->inTree != taken.inTree || own->joining != taken.joining;
    steps.tied(asLight, named ? TieRule::Named : TieRule::FirstTyped);
}

void KruskalGrowth::take(const TreeEdge& edge, GrowthSteps* steps) {
    if (steps != nullptr && !orderTold_) {
        orderTold_ = true;
        for (uint16_t i = 0; i < count_; ++i) {
            const TreeEdge listed = edgeOf(i);
            steps->listed({listed.inTree, listed.joining, listed.weight});
        }
    }
    if (steps != nullptr) tellTie(edge, *steps);
    // The edges passed over since the last one taken: each would close a
    // cycle. A pair already in the forest is that edge itself, not passed over.
    while (position_ < count_ && closesCycle(position_)) {
        const TreeEdge passed = edgeOf(position_);
        if (steps != nullptr && !taken_[passed.inTree].contains(passed.joining)) {
            steps->candidate({passed.inTree, passed.joining, passed.weight});
        }
        ++position_;
    }
    // A named edge may stand further on. With 1-2 and 3-4 equally light, taking 3-4 leaves
    // position_ at 1-2; 3-4 is later passed silently, through taken_.
    if (position_ < count_ && order_[position_].entry == edge.entry) ++position_;
    if (steps != nullptr) steps->step({edge.inTree, edge.joining, edge.weight}, StepReason::LightestWithoutCycle);
    taken_[edge.inTree].add(edge.joining);
    taken_[edge.joining].add(edge.inTree);
    // Both labels are copied first because the loop overwrites them. Joining 2-3 under labels
    // 1,1,3,3 gives 1,1,1,1.
    const uint8_t gone = tree_[edge.joining];
    const uint8_t kept = tree_[edge.inTree];
    for (uint8_t v = 1; v <= graph_.vertexCount(); ++v) {
        if (tree_[v] == gone) tree_[v] = kept;
    }
    forest_.add(edge);
}

uint8_t hangFromFirstEdge(std::span<const TreeEdge> tree, std::array<TreeEdge, MaxVertices - 1>& hung) {
    if (tree.empty()) return 0;
    std::array<bool, MaxVertices + 1> reached{};
    std::array<bool, MaxVertices - 1> used{};
    hung[0] = tree[0];
    used[0] = true;
    reached[tree[0].inTree] = reached[tree[0].joining] = true;
    uint8_t count = 1;
    const std::size_t size = std::min<std::size_t>(tree.size(), hung.size());
    // Each edge found restarts the scan from the front; a full pass without one ends it. For
    // example, 3-4, 1-2, 2-3 becomes 3-4, 3-2, 2-1.
    for (bool grew = true; grew && count < size;) {
        grew = false;
        for (std::size_t i = 0; i < size; ++i) {
            if (used[i]) continue;
            const TreeEdge& edge = tree[i];
            const bool fromIn = reached[edge.inTree], toIn = reached[edge.joining];
            // Both ends reached would close a cycle; neither reached may still connect on a later
            // pass.
            if (fromIn == toIn) continue;
            // A turned edge keeps its entry index, so that entry's owner is then the joining end.
            hung[count++] = fromIn ? edge : TreeEdge{edge.entry, edge.joining, edge.inTree, edge.weight};
            reached[edge.inTree] = reached[edge.joining] = true;
            used[i] = true;
            grew = true;
            break;
        }
    }
    return count;
}

}  // namespace ostov
