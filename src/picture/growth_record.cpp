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

void GrowthRecord::step(StepEdge taken, StepReason reason) {
    // A tree on 60 vertices has 59 edges: a further step would be a fault of
    // the search, and is not drawn.
    if (count_ < MaxSteps) steps_[count_++] = {taken, reason, pending_};
    for (uint8_t v = 1; v <= MaxVertices; ++v) pending_[v].makeEmpty();
}

}  // namespace ostov
