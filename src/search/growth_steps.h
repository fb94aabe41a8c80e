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

// Which rule chose the edge of a step among several as light.
enum class TieRule : uint8_t {
    FirstTyped,        // the one typed first
    LowestTreeVertex,  // Prim's: the one from the tree's vertex of the lowest number (of those, the first typed)
    Named,             // the one named in the method's place (the quiz's answer)
};

// Told of each step of a growth as it happens, so that the steps can be
// drawn one by one afterwards. The search keeps nothing of it: where the
// steps are kept is the listener's business.
class GrowthSteps {
public:
    // One of the edges the next step is chosen from (shown beside it), called
    // for each of them before the step: Prim's, those leaving the tree;
    // Kruskal's, those passed over since the last step because they close a
    // cycle.
    virtual void candidate(StepEdge edge) = 0;
    // Before a step whose edge was one of several that it could take as
    // light: how many (different pairs, the taken one among them), and the
    // rule that chose. Not told when the edge was the only one.
    virtual void tied(uint16_t asLight, TieRule rule) {
        (void)asLight;
        (void)rule;
    }
    // Kruskal's: each edge of the list it goes through, in its order (by
    // weight, the earlier typed first), told once before its first step.
    virtual void listed(StepEdge edge) { (void)edge; }
    // The edge taken, and why.
    virtual void step(StepEdge taken, StepReason reason) = 0;
    // The graph is not connected: the growth ends here.
    virtual void disconnected() = 0;

protected:
    ~GrowthSteps() = default;
};

}  // namespace ostov
