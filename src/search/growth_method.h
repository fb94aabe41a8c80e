#pragma once

#include <cstdint>

namespace ostov {

enum class GrowthMethod : uint8_t {
    Prim,     // from the lightest edge, or from a start vertex
    Kruskal,  // the edges by weight, each joining two trees of the forest
};

}  // namespace ostov
