#pragma once

#include "console/console.h"
#include "driver/pass_hooks.h"
#include "graph/graph_store.h"
#include "graphics/graphics.h"

namespace ostov {

// What the command line adds to every pass; with all of it off a pass is as
// it always was.
struct PassOptions {
    bool steps = false;    // --steps: the report grows one row per key
    bool explain = false;  // --explain: the report says whether the tree is the only one
    bool weights = false;  // --weights: both pictures label each line with its pair's weight
    bool overlay = false;  // --overlay: the tree's picture shows the whole graph under the tree
};

// The title, the menus and the passes; returns when Esc answers a menu. The
// pictures of every pass start and end their own graphics mode. The hooks,
// when given, are told of each pass.
void runProgram(Console& console, graphics::Graphics& graphics, GraphStore& store, PassHooks* hooks = nullptr,
                const PassOptions& options = {});

}  // namespace ostov
