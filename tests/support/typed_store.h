#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "graph/graph_store.h"

namespace ostov::testing {

// Edges as typed: lower vertex, higher vertex, weight.
using Weighted = std::vector<std::tuple<uint8_t, uint8_t, uint16_t>>;

// The store as the dialog fills it: each vertex's range opened in turn, then
// the entries typed for it (to higher vertices), each with its mirror; its
// list closed as the driver closes it.
GraphStore storeOf(uint8_t n, const Weighted& typed);

}  // namespace ostov::testing
