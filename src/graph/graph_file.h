#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/file_error.h"
#include "graph/graph.h"

namespace ostov {

// A graph may hold no more edges than one pass can type.
inline constexpr uint16_t MaxFileEdges = MaxTypedEdges;

// One graph of a graph file, its edges in the order of the file, each with
// its ends put in order: lower < higher.
struct FileGraph {
    uint8_t vertexCount = 0;
    std::vector<TypedEdge> edges;
    friend bool operator==(const FileGraph&, const FileGraph&) = default;
};

// The graphs of a graph file, held compactly: a file may hold millions of
// graphs, and each is taken out alone when its pass begins. The edges of all
// graphs share one list.
class GraphFile {
public:
    std::size_t size() const { return vertexCounts_.size(); }
    FileGraph graph(std::size_t index) const;

    // Starts a graph of no edges after the last one.
    void addGraph(uint8_t vertexCount);
    // An edge of the graph last started.
    void addEdge(TypedEdge edge);
    // A whole graph after the last one.
    void add(const FileGraph& graph);

    friend bool operator==(const GraphFile&, const GraphFile&) = default;

private:
    std::vector<uint8_t> vertexCounts_;
    std::vector<uint32_t> edgeEnds_;  // one past each graph's last edge in edges_
    std::vector<TypedEdge> edges_;
};

// Reads the graphs of a graph file's text. Per line: "#" starts a comment to
// the end of the line; a line of blanks is skipped; one number n (1..60)
// starts a graph of n vertices; three numbers "u v w" are an edge of the
// graph last started (u and v in 1..n, in either order, u != v; w in
// 0..65535). Numbers are decimal, a "+" allowed before the digits. Blanks are
// spaces and tabs; a line ends with LF, CR LF or a lone CR. A byte order mark
// at the start is skipped. A file without any graph is an error: it could
// only be a mistake. The first thing wrong is the error of the file named
// name: its line (none for the file as a whole), and what is wrong in one
// sentence, the words of the file quoted in it made safe for the terminal.
FileResult<GraphFile> readGraphFile(std::string_view text, const std::string& name);

// The graph a file's graph types: its edges as the dialog takes them, each
// vertex's in the order of the file.
Graph graphOf(const FileGraph& graph);

}  // namespace ostov
