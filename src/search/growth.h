#pragma once

#include <cstdint>
#include <optional>

#include "search/growth_steps.h"
#include "search/tree.h"

namespace ostov {

// Why a named pair is not an edge the method may take now; the first that
// applies is given.
enum class AnswerVerdict : uint8_t {
    Right,
    NoSuchEdge,       // the same vertex twice, or no entry joins the two
    BothInTree,       // Prim's: the pair joins nothing new
    NotTouchingTree,  // Prim's: neither end is in the tree yet
    ClosesCycle,      // Kruskal's: both ends are in one tree of the forest
    LighterExists,    // a lighter edge may be taken now
};

// A named pair judged: when right, the edge as the method takes it, its row's
// two ends in the method's order and the pair's lightest entry.
struct Judgement {
    AnswerVerdict verdict = AnswerVerdict::NoSuchEdge;
    TreeEdge edge{};
};

// A growth of a spanning tree (or forest) over a graph that it never
// changes, one edge at a time, whichever method grows it. The method's own
// choice is looked at before it is taken, so that an edge named in its place
// (one as light) can be taken instead.
class Growth {
public:
    // The edge the method takes next; nothing once the tree spans every
    // vertex or when no edge may be taken.
    virtual std::optional<TreeEdge> peek() const = 0;
    // Whether the pair {a, b} (any vertex numbers) may be taken now.
    virtual Judgement judge(uint8_t a, uint8_t b) const = 0;
    // Takes edge (peek's, or a right judgement's), telling steps first.
    virtual void take(const TreeEdge& edge, GrowthSteps* steps) = 0;

    // The edges taken so far, in the order they were taken.
    virtual const Tree& tree() const = 0;
    bool spansAllVertices() const { return tree().spansAllVertices(); }

    std::optional<TreeEdge> next(GrowthSteps* steps = nullptr) {
        const std::optional<TreeEdge> edge = peek();
        if (edge) take(*edge, steps);
        return edge;
    }

protected:
    ~Growth() = default;
};

}  // namespace ostov
