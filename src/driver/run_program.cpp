#include "driver/run_program.h"

#include <optional>

#include "console/key_codes.h"
#include "console/reset_screen.h"
#include "driver/menus.h"
#include "driver/step_pacing.h"
#include "graph/graph_entry.h"
#include "graph/pair_weights.h"
#include "picture/draw_graph.h"
#include "search/spanning_tree.h"

namespace ostov {
namespace {

// One graph, from its entry to the picture of its tree.
void runPass(Console& console, graphics::Graphics& graphics, GraphStore& store, PassHooks* hooks,
             const PassOptions& options) {
    if (hooks != nullptr) hooks->passBegins();
    enterGraph(console, store);
    resetScreen(console);
    // One table serves both pictures: a tree edge weighs its pair's lightest entry (see lightestWeights).
    std::optional<PairWeights> weights;
    if (options.weights) weights = lightestWeights(store);
    const PairWeights* labels = weights ? &*weights : nullptr;
    drawGraph(console, graphics, store.vertexCount, store.adjacency, {.weights = labels});
    store.firstEdge[store.vertexCount + 1] = store.nextEdge;
    // The search leaves only the tree in the sets.
    std::optional<NeighbourSets> entered;
    if (options.overlay) entered = store.adjacency;
    // With --steps the tree's picture shows the growth step by step first.
    std::optional<GrowthRecord> growth;
    if (options.steps) growth.emplace(store.adjacency);
    StepPacing pacing(console);
    const ReportAids aids{.pacing = options.steps ? &pacing : nullptr,
                          .explain = options.explain,
                          .method = options.method,
                          .start = options.start,
                          .quiz = options.quiz,
                          .steps = growth ? &*growth : nullptr};
    findSpanningTree(console, store.vertexCount, static_cast<uint16_t>(store.nextEdge - 1), store.edges,
                     store.firstEdge, store.adjacency, hooks != nullptr ? hooks->reportRows() : nullptr, aids);
    if (hooks != nullptr) hooks->passReported(store);
    drawGraph(console, graphics, store.vertexCount, store.adjacency,
              {.weights = labels, .wholeGraph = entered ? &*entered : nullptr, .growth = growth ? &*growth : nullptr});
    resetScreen(console);
}

}  // namespace

void runProgram(Console& console, graphics::Graphics& graphics, GraphStore& store, PassHooks* hooks,
                const PassOptions& options) {
    resetScreen(console);
    drawTitle(console);
    drawStartMenu(console);
    // One key wait serves the start menu and every continue menu after it.
    while (console.readKey() != key::Escape) {
        runPass(console, graphics, store, hooks, options);
        drawContinueMenu(console);
    }
}

}  // namespace ostov
