#pragma once

#include "console/console.h"
#include "graph/graph_store.h"

namespace ostov {

// The dialog that fills the store for one pass: the vertex count, the
// instructions, then every vertex's higher-numbered neighbours and weights.
void enterGraph(Console& console, GraphStore& store);

}  // namespace ostov
