// Placeholder until the search lands.
#include "search/spanning_tree.h"

namespace ostov {

void findSpanningTree(Console&, uint8_t, uint16_t, const EdgeList&, const FirstEdgeIndex&, NeighbourSets&) {}

}  // namespace ostov
