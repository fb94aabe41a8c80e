#pragma once

#include <cstdint>
#include <utility>

#include "graph/graph.h"
#include "search/growth_method.h"
#include "search/kruskal_growth.h"
#include "search/prim_growth.h"

namespace ostov {

// Grows nothing itself: makes the method's growth over the graph and hands
// it to use, which steps it. A new method is one class and one case here.
// start: Prim's start vertex, 0 for the lightest edge; the others ignore it.
template <typename Use>
decltype(auto) withGrowth(GrowthMethod method, const Graph& graph, uint8_t start, Use&& use) {
    switch (method) {
        case GrowthMethod::Kruskal: {
            KruskalGrowth growth(graph);
            return std::forward<Use>(use)(growth);
        }
        case GrowthMethod::Prim: break;
    }
    PrimGrowth growth(graph, start);
    return std::forward<Use>(use)(growth);
}

}  // namespace ostov
