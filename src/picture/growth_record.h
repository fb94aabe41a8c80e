#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "graph/graph.h"
#include "search/growth_steps.h"

namespace ostov {

// The steps of one growth as the search tells them, kept for its pictures:
// for each step the edge taken, why, and the edges it was chosen from. All
// room is fixed, so that the search's calls allocate nothing.
class GrowthRecord final : public GrowthSteps {
public:
    static constexpr uint8_t MaxSteps = MaxVertices - 1;

    struct Step {
        StepEdge taken;
        StepReason reason = StepReason::LightestInGraph;
        NeighbourSets candidates{};  // both ways: b in candidates[a] and a in candidates[b]
        uint16_t asLight = 1;        // the pairs it could take as light, itself among them
        TieRule tieRule = TieRule::FirstTyped;
    };

    // The graph the growth runs on, whose every edge the pictures show; it
    // outlives the record.
    explicit GrowthRecord(const Graph& graph) : graph_(graph), wholeGraph_(graph.neighbourSets()) {}

    void candidate(StepEdge edge) override;
    void tied(uint16_t asLight, TieRule rule) override;
    void listed(StepEdge edge) override;
    void step(StepEdge taken, StepReason reason) override;
    void disconnected() override { disconnected_ = true; }

    uint8_t stepCount() const { return count_; }
    // Step k, from 1.
    const Step& at(uint8_t k) const { return steps_[k - 1]; }
    bool endsDisconnected() const { return disconnected_; }
    // The vertices of the tree (or forest) before step k: the ends of the
    // edges taken before it, and the vertex a tree grown from a vertex starts
    // at (step 1's tree end, when it was chosen as leaving the tree).
    VertexSet treeBefore(uint8_t k) const;
    const NeighbourSets& wholeGraph() const { return wholeGraph_; }
    const Graph& graph() const { return graph_; }
    // Kruskal's: every edge in the order the method goes through them; empty
    // for Prim's.
    std::span<const StepEdge> listed() const { return {listed_.data(), listedCount_}; }

private:
    const Graph& graph_;
    NeighbourSets wholeGraph_;
    std::array<StepEdge, MaxTypedEdges> listed_{};
    uint16_t listedCount_ = 0;
    std::array<Step, MaxSteps> steps_{};
    uint8_t count_ = 0;
    NeighbourSets pending_{};  // the candidates told since the last step
    uint16_t pendingAsLight_ = 1;
    TieRule pendingRule_ = TieRule::FirstTyped;
    bool disconnected_ = false;
};

}  // namespace ostov
