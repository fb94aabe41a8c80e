#pragma once

#include <cstdint>

#include "console/console.h"
#include "graph/graph.h"
#include "report/quiz_view.h"
#include "report/report_pacing.h"
#include "report/tree_report.h"
#include "search/growth_method.h"
#include "search/growth_steps.h"
#include "search/tree.h"

namespace ostov {

// What a run may add to the report of each search; none of it changes the
// tree the method grows, but the quiz may take another of equally light edges.
struct ReportAids {
    // Told after each edge row and after the footer, when there is one.
    ReportPacing* pacing = nullptr;
    // Whether the report says, after the total, if the tree is the only one.
    bool explain = false;
    GrowthMethod method = GrowthMethod::Prim;
    // Prim's tree grows from this vertex alone; 0 for the lightest edge.
    uint8_t start = 0;
    // Whether the student names each edge before its row.
    bool quiz = false;
    // Told of each step of the growth, when there is one.
    GrowthSteps* steps = nullptr;
    // The quiz's picture of the graph, which its questions are asked under
    // where it can be shown.
    QuizView* quizView = nullptr;
    // The top row of the prompt that comes over the report once it is
    // written: a quiz's report scrolls up until its end stands above it, so
    // that the score is seen. 0: none comes.
    uint8_t promptTop = 0;
};

// Grows a minimum spanning tree of the graph by the aids' method, prints the
// report on the full screen, each edge as it joins, and gives the tree. Each
// row of the report (and each answer of the quiz, as a note) also goes to
// rows, when there is one.
Tree findSpanningTree(Console& console, const Graph& graph, ReportRows* rows = nullptr, const ReportAids& aids = {});

}  // namespace ostov
