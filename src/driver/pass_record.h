#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "graph/graph_file.h"

namespace ostov {

// A pass as the saved report keeps it, a piece of a graph file: a comment
// with the pass number and the time, the graph as typed, the rows of the
// report as comments (rows: each row's text ended by a line end), and a
// blank line. readGraphFile reads the graph back from it. source, when not
// empty, follows the time in the first comment (where the graph came from).
std::string passRecord(uint32_t pass, std::string_view localTime, const FileGraph& graph, std::string_view rows,
                       std::string_view source = {});

}  // namespace ostov
