#pragma once

#include <cstdint>
#include <string>

#include "graph/graph_file.h"

namespace ostov {

// How the dialog takes its keys: a key at a time, or a line at a time (a
// console that writes lines, --plain), where a key wait takes a line too.
enum class KeyWaits : uint8_t { Keys, Lines };

// The keys a person types to enter the graph through the dialog, each number
// a line of its own: the count and Enter, a Space for the instructions (an
// empty line, Enter, where key waits take lines), then for every vertex j
// below n its higher neighbours, each followed by the edge's weight, in file
// order, and 0. The last key is the Enter of the last vertex's 0, so the
// next key asked for is the first draw prompt's.
std::string graphKeys(const FileGraph& graph, KeyWaits waits = KeyWaits::Keys);

}  // namespace ostov
