/*
 * Gathers what a search tells between two steps in pending fields, then seals it into the step's
 * record when the edge is taken. Candidates and ties must therefore be told before the step they
 * belong to. The tree before a step is not stored but rebuilt from the edges of the steps before
 * it.
 */
#include "picture/growth_record.h"

namespace ostov {
namespace {

bool isVertex(uint8_t v) { return v >= 1 && v <= MaxVertices; }

}  // namespace

void GrowthRecord::candidate(StepEdge edge) {
    if (!isVertex(edge.from) || !isVertex(edge.to)) return;
    pending_[edge.from].add(edge.to);
    pending_[edge.to].add(edge.from);
}

void GrowthRecord::listed(StepEdge edge) {
    if (listedCount_ < listed_.size()) listed_[listedCount_++] = edge;
}

void GrowthRecord::tied(uint16_t asLight, TieRule rule) {
    pendingAsLight_ = asLight;
    pendingRule_ = rule;
}

void GrowthRecord::step(StepEdge taken, StepReason reason) {
    // A tree on 60 vertices has 59 edges: a further step would be a fault of
    // the search, and is not drawn.
    if (count_ < MaxSteps) steps_[count_++] = {taken, reason, pending_, pendingAsLight_, pendingRule_};
    for (uint8_t v = 1; v <= MaxVertices; ++v) pending_[v].makeEmpty();
    pendingAsLight_ = 1;
    pendingRule_ = TieRule::FirstTyped;
}

VertexSet GrowthRecord::treeBefore(uint8_t k) const {
    VertexSet tree;
    if (count_ > 0 && steps_[0].reason == StepReason::LightestLeavingTree && isVertex(steps_[0].taken.from)) {
        tree.add(steps_[0].taken.from);
    }
    // i + 1 < k keeps step k itself out: k = 3 adds the ends of steps_[0] and steps_[1], k = 1
    // adds none.
    for (uint8_t i = 0; i + 1 < k && i < count_; ++i) {
        if (isVertex(steps_[i].taken.from)) tree.add(steps_[i].taken.from);
        if (isVertex(steps_[i].taken.to)) tree.add(steps_[i].taken.to);
    }
    return tree;
}

}  // namespace ostov
