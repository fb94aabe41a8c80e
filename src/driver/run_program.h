#pragma once

#include "console/console.h"
#include "graph/graph_store.h"
#include "graphics/graphics.h"

namespace ostov {

// The title, the menus and the passes; returns when Esc answers a menu. The
// pictures of every pass start and end their own graphics mode.
void runProgram(Console& console, graphics::Graphics& graphics, GraphStore& store);

}  // namespace ostov
