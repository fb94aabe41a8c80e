#pragma once

#include <cstdint>

#include "console/console.h"
#include "graph/graph_store.h"
#include "search/growth.h"
#include "search/growth_steps.h"
#include "search/report_pacing.h"
#include "search/tree_report.h"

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
};

// Grows a minimum spanning tree, prints the report on the full screen, and
// leaves only the tree's edges in adjacency[1..n]. Each row of the report
// (and each answer of the quiz, as a note) also goes to rows, when there is one.
void findSpanningTree(Console& console, uint8_t vertexCount, uint16_t entryCount, const EdgeList& edges,
                      const FirstEdgeIndex& firstEdge, NeighbourSets& adjacency, ReportRows* rows = nullptr,
                      const ReportAids& aids = {});

}  // namespace ostov
