#pragma once

#include <cstdint>
#include <optional>

#include "picture/edge_styles.h"
#include "search/growth_method.h"

namespace ostov {

// What the command line adds to every pass; with all of it off a pass is as
// it always was. Declared once: the command line fills it, the passes read it.
struct PassOptions {
    bool steps = false;    // --steps: the report grows one row per key
    bool explain = false;  // --explain: the report says whether the tree is the only one
    bool weights = false;  // --weights: both pictures label each line with its pair's weight
    bool overlay = false;  // --overlay: the tree's picture shows the whole graph under the tree
    bool quiz = false;     // --quiz: the student names each edge of the report
    // --method: whose method grows the tree.
    GrowthMethod method = GrowthMethod::Prim;
    uint8_t start = 0;  // --start V: Prim's tree grows from V; 0 from the lightest edge
    // --random N: passes without a file's graph get random graphs of N vertices; 0 without.
    uint8_t randomVertices = 0;
    std::optional<uint64_t> seed{};                // --seed S: the random graphs' seed; else the system's
    PicturePalette palette = PicturePalette::Vga;  // --palette vga|print: the pictures' colours
};

}  // namespace ostov
