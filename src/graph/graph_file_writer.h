#pragma once

#include <string>

#include "graph/graph_file.h"
#include "graph/graph_store.h"

namespace ostov {

// The graph the last pass typed, read back from the store once its list is
// closed (firstEdge[n + 1] set): each vertex's own entries, the ones whose
// target is higher, are what was typed for it, in typing order, and the
// vertices were typed in order.
FileGraph typedGraph(const GraphStore& store);

// The graph as the lines of a graph file that readGraphFile reads back as it
// is: the count, then one "u v w" line per edge, u < v, in order.
std::string graphFileLines(const FileGraph& graph);

}  // namespace ostov
