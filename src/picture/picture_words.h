#pragma once

#include <cstdint>

#include "console/console.h"
#include "graph/graph.h"
#include "picture/growth_record.h"
#include "search/tree.h"

namespace ostov {

// What the lines say of a picture, which they cannot show (--plain).
struct PictureWords {
    // The graph whose lengths the edges are told with (a pair's lightest);
    // none: the edges without them.
    const Graph* graph = nullptr;
    // The picture is this tree's, its edges the sets': told so, with its total.
    const Tree* tree = nullptr;
};

// The picture of the sets, a line each: how many vertices and edges (and a
// tree's total), every edge lower vertex first with its length, the edges
// of wholeGraph the tree left out (the overlay's), and the vertices that no
// line touches.
void writePictureWords(Console& console, uint8_t vertexCount, const NeighbourSets& sets,
                       const NeighbourSets* wholeGraph, const PictureWords& words);

// A line for each step of the growth: its edge, as its caption names it, and
// why it was taken.
void writeStepWords(Console& console, const GrowthRecord& growth);

}  // namespace ostov
