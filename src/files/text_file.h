#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/file_error.h"
#include "graph/graph_file.h"

namespace ostov::files {

// No graph file comes near this; a larger one is a mistake (a device, a
// wrong name), and reading it whole would never end.
inline constexpr std::size_t MaxTextFileSize = std::size_t{16} << 20;

// The whole contents of a file, or why it cannot be read.
FileResult<std::string> readTextFile(const std::string& path);

// The graphs of a graph file's text named name (readGraphFile), a saved
// report among them: one whose last record is torn (pass_lines.h) is refused
// at that record's pass line, as it would read as a graph cut short, unless
// a line before it is wrong.
FileResult<GraphFile> readGraphText(std::string_view text, const std::string& name);

// The graphs of the graph file at path, read whole.
FileResult<GraphFile> readGraphs(const std::string& path);

}  // namespace ostov::files
