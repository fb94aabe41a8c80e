#pragma once

#include <cstdint>

#include "graph/graph_store.h"

namespace ostov {

// Each typed entry brings its mirror, so half the list is what one pass may type.
inline constexpr uint16_t MaxTypedEntries = EdgeCapacity / 2;

// Empties the neighbour sets of vertices 1..vertexCount and starts the list afresh.
void beginPass(GraphStore& store);

// Opens the entry range of vertex i and fills it with the mirrors of the
// entries typed for i at lower vertices, in list order.
void openRange(GraphStore& store, uint8_t i);

// Appends the entry typed for i and records the pair {i, v} in both sets.
void appendTyped(GraphStore& store, uint8_t i, uint8_t v, uint16_t weight);

}  // namespace ostov
