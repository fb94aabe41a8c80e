#pragma once

#include "console/console.h"
#include "graph/graph_store.h"

namespace ostov {

// The title, the menus and the passes; returns when Esc answers a menu.
void runProgram(Console& console, GraphStore& store);

}  // namespace ostov
