#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "graph/graph.h"

namespace ostov::testing {

// Edges as typed: lower vertex, higher vertex, weight.
using Weighted = std::vector<std::tuple<uint8_t, uint8_t, uint16_t>>;

// The graph the dialog builds when these edges are typed, each vertex's in
// the order given.
Graph graphWith(uint8_t n, const Weighted& typed);

}  // namespace ostov::testing
