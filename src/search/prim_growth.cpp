#include "search/prim_growth.h"

#include <algorithm>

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

PrimGrowth::PrimGrowth(const Graph& graph, uint8_t start)
    : graph_(graph), start_(start >= 1 && start <= graph.vertexCount() ? start : 0), tree_(graph.vertexCount()) {
    if (start_ != 0) {
        treeSet_.add(start_);
        offerEntriesOf(start_);
    }
}

std::optional<TreeEdge> PrimGrowth::peek() const {
    if (spansAllVertices()) return std::nullopt;
    const uint16_t entry = beforeFirstEdge() ? lightestEntry() : lightestLeavingEntry();
    if (entry == NoEntry) return std::nullopt;
    const EdgeEntry& chosen = graph_.entry(entry);
    return TreeEdge{entry, graph_.entryOwner(entry), chosen.target, chosen.weight};
}

Judgement PrimGrowth::judge(uint8_t a, uint8_t b) const {
    const std::optional<TreeEdge> own = peek();
    if (!own || graph_.lightestEntry(a, b) == NoEntry) return {AnswerVerdict::NoSuchEdge};
    if (treeSet_.contains(a) && treeSet_.contains(b)) return {AnswerVerdict::BothInTree};
    if (!beforeFirstEdge() && !treeSet_.contains(a) && !treeSet_.contains(b)) return {AnswerVerdict::NotTouchingTree};
    // The row names the tree's end first; before the first edge, the lower vertex.
    const bool aFirst = beforeFirstEdge() ? a < b : treeSet_.contains(a);
    const uint8_t from = aFirst ? a : b;
    const uint8_t to = aFirst ? b : a;
    const uint16_t entry = graph_.lightestEntry(from, to);
    const uint16_t weight = graph_.entry(entry).weight;
    if (weight > own->weight) return {AnswerVerdict::LighterExists};
    return {AnswerVerdict::Right, {entry, from, to, weight}};
}

uint16_t PrimGrowth::lightestEntry() const {
    LightestEntry lightest;
    for (uint16_t k = 1; k <= graph_.entryCount(); ++k) lightest.offer(k, graph_.entry(k).weight);
    return lightest.chosen();
}

// The ranges lie in vertex order, so visiting the tree's ranges vertex by
// vertex offers the leaving entries in index order: of equally light ones the
// lowest index wins. Each vertex outside the tree keeps the best entry that
// reaches it, so one step looks at n candidates instead of every range.
uint16_t PrimGrowth::lightestLeavingEntry() const {
    LightestEntry lightest;
    for (uint8_t v = 1; v <= graph_.vertexCount(); ++v) {
        const Candidate& candidate = best_[v];
        if (candidate.entry != NoEntry && !treeSet_.contains(v)) lightest.offer(candidate.entry, candidate.weight);
    }
    return lightest.chosen();
}

// Every entry from the tree to a vertex outside it, but the taken pair's.
void PrimGrowth::tellCandidates(const TreeEdge& taken, GrowthSteps& steps) const {
    for (uint8_t v = 1; v <= graph_.vertexCount(); ++v) {
        if (!treeSet_.contains(v)) continue;
        for (const uint16_t k : graph_.entriesOf(v)) {
            const EdgeEntry& entry = graph_.entry(k);
            if (treeSet_.contains(entry.target)) continue;
            if (v == taken.inTree && entry.target == taken.joining) continue;
            steps.candidate({v, entry.target, entry.weight});
        }
    }
}

// How many different pairs the step could take as light as the one taken,
// and which rule chose among them.
void PrimGrowth::tellTie(const TreeEdge& taken, GrowthSteps& steps) const {
    const std::optional<TreeEdge> own = peek();
    const bool named = own && (own->inTree != taken.inTree || own->joining != taken.joining);
    NeighbourSets counted{};
    uint16_t asLight = 0;
    bool otherTreeVertex = false;
    const auto count = [&](uint8_t from, uint8_t to) {
        const uint8_t low = std::min(from, to), high = std::max(from, to);
        if (counted[low].contains(high)) return;
        counted[low].add(high);
        ++asLight;
        otherTreeVertex = otherTreeVertex || from != taken.inTree;
    };
    if (beforeFirstEdge()) {
        for (uint16_t k = 1; k <= graph_.entryCount(); ++k) {
            if (graph_.entry(k).weight == taken.weight) count(graph_.entryOwner(k), graph_.entry(k).target);
        }
        otherTreeVertex = false;  // no tree yet: the first typed of the whole list
    } else {
        for (uint8_t v = 1; v <= graph_.vertexCount(); ++v) {
            if (!treeSet_.contains(v)) continue;
            for (const uint16_t k : graph_.entriesOf(v)) {
                const EdgeEntry& entry = graph_.entry(k);
                if (!treeSet_.contains(entry.target) && entry.weight == taken.weight) count(v, entry.target);
            }
        }
    }
    if (asLight < 2) return;
    const TieRule rule = named ? TieRule::Named : otherTreeVertex ? TieRule::LowestTreeVertex : TieRule::FirstTyped;
    steps.tied(asLight, rule);
}

void PrimGrowth::offerEntriesOf(uint8_t vertex) {
    for (const uint16_t k : graph_.entriesOf(vertex)) {
        const uint8_t target = graph_.entry(k).target;
        if (treeSet_.contains(target)) continue;
        Candidate& candidate = best_[target];
        const uint16_t weight = graph_.entry(k).weight;
        if (candidate.entry == NoEntry || weight < candidate.weight ||
            (weight == candidate.weight && k < candidate.entry)) {
            candidate = {k, weight};
        }
    }
}

void PrimGrowth::take(const TreeEdge& edge, GrowthSteps* steps) {
    if (steps != nullptr) {
        tellCandidates(edge, *steps);
        tellTie(edge, *steps);
        const StepReason reason = beforeFirstEdge() ? StepReason::LightestInGraph : StepReason::LightestLeavingTree;
        steps->step({edge.inTree, edge.joining, edge.weight}, reason);
    }
    const bool ownerJoinsToo = !treeSet_.contains(edge.inTree);
    treeSet_.add(edge.inTree);
    treeSet_.add(edge.joining);
    if (ownerJoinsToo) offerEntriesOf(edge.inTree);
    offerEntriesOf(edge.joining);
    tree_.add(edge);
}

}  // namespace ostov
