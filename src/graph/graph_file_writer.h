#pragma once

#include <string>

#include "graph/graph.h"
#include "graph/graph_file.h"

namespace ostov {

// The graph as it was typed, read back from its ranges: each vertex's own
// entries, the ones whose target is higher, are what was typed for it, in
// typing order, and the vertices were typed in order.
FileGraph typedGraph(const Graph& graph);

// The graph as the lines of a graph file that readGraphFile reads back as it
// is: the count, then one "u v w" line per edge, u < v, in order.
std::string graphFileLines(const FileGraph& graph);

}  // namespace ostov
