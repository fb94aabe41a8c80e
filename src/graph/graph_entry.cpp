// Placeholder until the dialog lands.
#include "graph/graph_entry.h"

namespace ostov {

void enterGraph(Console&, GraphStore&) {}

}  // namespace ostov
