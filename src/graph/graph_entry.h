#pragma once

#include "console/console.h"
#include "graph/graph.h"

namespace ostov {

// The dialog that types one graph: the vertex count, the instructions, then
// every vertex's higher-numbered neighbours and weights. A number refused
// keeps everything typed before it.
Graph enterGraph(Console& console);

}  // namespace ostov
