/*
 * Reads a stored graph back into its list of typed edges, and writes such a list as graph file
 * lines.
 */
#include "graph/graph_file_writer.h"

namespace ostov {

FileGraph typedGraph(const Graph& graph) {
    FileGraph typed{graph.vertexCount(), {}};
    for (uint8_t v = 1; v <= graph.vertexCount(); ++v) {
        for (const uint16_t k : graph.entriesOf(v)) {
            const EdgeEntry entry = graph.entry(k);
            // An edge has an entry at both ends; this keeps one of them: 2-5 is taken at vertex 2
            // and skipped at 5.
            if (entry.target > v) typed.edges.push_back({v, entry.target, entry.weight});
        }
    }
    return typed;
}

std::string graphFileLines(const FileGraph& graph) {
    std::string lines = std::to_string(graph.vertexCount) + "\n";
    for (const TypedEdge& edge : graph.edges) {
        lines +=
            std::to_string(edge.lower) + ' ' + std::to_string(edge.higher) + ' ' + std::to_string(edge.weight) + '\n';
    }
    return lines;
}

}  // namespace ostov
