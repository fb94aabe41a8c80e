#pragma once

namespace ostov {

// What the command line adds to every pass; with all of it off a pass is as
// it always was. Declared once: the command line fills it, the passes read it.
struct PassOptions {
    bool steps = false;    // --steps: the report grows one row per key
    bool explain = false;  // --explain: the report says whether the tree is the only one
    bool weights = false;  // --weights: both pictures label each line with its pair's weight
    bool overlay = false;  // --overlay: the tree's picture shows the whole graph under the tree
};

}  // namespace ostov
