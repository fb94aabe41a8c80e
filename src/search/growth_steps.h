#pragma once

#include <cstdint>

namespace ostov {

// An edge as the growth picture and the report row name it: the tree's end
// first (at the first step of growth from the lightest edge, the lower vertex).
struct StepEdge {
    uint8_t from = 0;
    uint8_t to = 0;
    uint16_t weight = 0;
    friend constexpr bool operator==(StepEdge, StepEdge) = default;
};

// Why the edge of a step was taken, as the step's caption says.
enum class StepReason : uint8_t {
    LightestInGraph,       // the first step of growth from the lightest edge
    LightestLeavingTree,   // every other step of Prim's method
    LightestWithoutCycle,  // a step of Kruskal's method
};

// Told of each step of a growth as it happens, so that the steps can be
// drawn one by one afterwards. The search keeps nothing of it: where the
// steps are kept is the listener's business.
class GrowthSteps {
public:
    // One of the edges the next step is chosen from (shown beside it), called
    // for each of them before the step.
    virtual void candidate(StepEdge edge) = 0;
    // The edge taken, and why.
    virtual void step(StepEdge taken, StepReason reason) = 0;
    // The graph is not connected: the growth ends here.
    virtual void disconnected() = 0;

protected:
    ~GrowthSteps() = default;
};

}  // namespace ostov
