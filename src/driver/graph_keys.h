#pragma once

#include <string>

#include "graph/graph_file.h"

namespace ostov {

// The keys a person types to enter the graph through the dialog, each number
// a line of its own: the count and Enter, a Space for the instructions, then
// for every vertex j below n its higher neighbours, each followed by the
// edge's weight, in file order, and 0. The last key is the Enter of the last
// vertex's 0, so the next key asked for is the first draw prompt's.
std::string graphKeys(const FileGraph& graph);

}  // namespace ostov
