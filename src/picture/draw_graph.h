#pragma once

#include <cstdint>

#include "console/console.h"
#include "graph/graph.h"
#include "graphics/graphics.h"
#include "picture/edge_styles.h"
#include "picture/growth_record.h"
#include "picture/picture_words.h"

namespace ostov {

// What a picture may show besides the sets' lines, discs and numbers.
struct TeachingAids {
    // Each line labelled with its pair's lightest weight in this graph (a
    // pair it does not join gets no label). A tree edge weighs as much: of
    // a pair's entries, the growth takes the lightest.
    const Graph* weights = nullptr;
    // The sets are a tree of this graph: its other edges are drawn first,
    // left out (EdgeGroup), so that what the tree left out shows under it.
    const NeighbourSets* wholeGraph = nullptr;
    // The sets are the tree this growth found: its steps are shown one by
    // one before the tree (and all kept at once where the display keeps
    // pictures).
    const GrowthRecord* growth = nullptr;
    // The sets are a tree: a palette that draws the tree apart from its
    // graph draws it so even alone.
    bool tree = false;
};

// The draw prompt and, unless Esc answers it, the picture of the graph that
// the sets describe until the next key. The sets are a private copy, so the
// store stays as it was. On return the prompt's window and colours are active.
// Without aids the picture is the lines, then each disc with its number;
// labels of weights go between the discs and the numbers. With a growth,
// each key shows its next step, the finished tree after the last; Esc at a
// step shows the finished tree at once. Where the console writes lines
// (--plain), the picture is drawn but told in words, with its steps.
void drawGraph(Console& console, graphics::Graphics& graphics, uint8_t vertexCount, NeighbourSets adjacency,
               const TeachingAids& aids = {}, const PictureWords& words = {});

// The top row of the draw prompt's window, which covers the screen from there down.
uint8_t drawPromptTop();

// The palette of every picture drawn after it; the screen's until then.
void usePicturePalette(PicturePalette palette);

// The picture a quiz question is asked over, where the display shows
// questions: the graph with its weights, the tree grown so far (both ways)
// in red and twice as wide, the other edges in dark grey; nothing of what
// the method chooses from. Gives whether it is up; it stays until
// closeUnderText or the next picture.
bool drawQuizPicture(graphics::Graphics& graphics, const Graph& graph, const NeighbourSets& grown);

}  // namespace ostov
