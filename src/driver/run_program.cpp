/*
 * Runs the dialog: the title and start menu, then one pass after another until Escape answers a
 * menu. A pass takes a graph from entry through its picture and the search for its tree to the
 * tree's picture, with the hooks called in between. What the options ask for reaches the search
 * and the drawings as pointers to locals of the pass, null when not wanted.
 */
#include "driver/run_program.h"

#include <optional>

#include "console/key_codes.h"
#include "console/reset_screen.h"
#include "driver/driver_texts.h"
#include "driver/menus.h"
#include "driver/quiz_picture.h"
#include "driver/step_pacing.h"
#include "graph/graph_entry.h"
#include "picture/draw_graph.h"
#include "report/spanning_tree.h"

namespace ostov {
namespace {

// One graph, from its entry to the picture of its tree.
void runPass(Console& console, graphics::Graphics& graphics, PassHooks* hooks, const PassOptions& options) {
    // Comes before the entry, so that hooks can prepare for the graph about to be entered.
    if (hooks != nullptr) hooks->passBegins();
    const Graph graph = enterGraph(console);
    resetScreen(console);
    const TeachingAids entered{.weights = options.weights ? &graph : nullptr};
    drawGraph(console, graphics, graph.vertexCount(), graph.neighbourSets(), entered, {.graph = &graph});
    // With --steps the tree's picture shows the growth step by step first.
    std::optional<GrowthRecord> growth;
    // Made before the search, which gets a pointer to it, and kept until the tree's picture is
    // drawn from it. Without steps it stays empty and both get null.
    if (options.steps) growth.emplace(graph);
    StepPacing pacing(console);
    QuizPicture quizPicture(graphics, graph);
    const ReportAids aids{.pacing = options.steps ? &pacing : nullptr,
                          .explain = options.explain,
                          .method = options.method,
                          .start = options.start,
                          .quiz = options.quiz,
                          .steps = growth ? &*growth : nullptr,
                          .quizView = &quizPicture,
                          .promptTop = drawPromptTop()};
    const Tree tree = findSpanningTree(console, graph, hooks != nullptr ? hooks->reportRows() : nullptr, aids);
    // The report is complete here, and the tree's picture comes only after this call.
    if (hooks != nullptr) hooks->passReported(graph);
    drawGraph(console, graphics, graph.vertexCount(), tree.neighbourSets(),
              {.weights = entered.weights,
               .wholeGraph = options.overlay ? &graph.neighbourSets() : nullptr,
               .growth = growth ? &*growth : nullptr,
               .tree = true},
              {.graph = &graph, .tree = &tree});
    resetScreen(console);
}

}  // namespace

void runProgram(Console& console, graphics::Graphics& graphics, PassHooks* hooks, const PassOptions& options) {
    // Set before the first pass, so it holds for every picture of the run.
    usePicturePalette(options.palette);
    resetScreen(console);
    drawTitle(console);
    console.writeWordsLine(LinesIntro);
    drawStartMenu(console);
    // One key wait serves the start menu and every continue menu after it.
    while (console.readKey() != key::Escape) {
        runPass(console, graphics, hooks, options);
        drawContinueMenu(console);
    }
}

}  // namespace ostov
