/*
 * Rebuilds an undirected edge list from the store's directed entries, and turns such a list into
 * text.
 */
#include "graph/graph_file_writer.h"

namespace ostov {

FileGraph typedGraph(const GraphStore& store) {
    FileGraph graph{store.vertexCount, {}};
    for (uint8_t v = 1; v <= store.vertexCount; ++v) {
        for (uint16_t k = store.firstEdge[v]; k < store.firstEdge[v + 1]; ++k) {
            const EdgeEntry entry = store.edges[k];
            // An edge between 1 and 3 has an entry in both ranges; it is kept from vertex 1 and
            // skipped from 3, as a loop would be.
            if (entry.target > v) graph.edges.push_back({v, entry.target, entry.weight});
        }
    }
    return graph;
}

std::string graphFileLines(const FileGraph& graph) {
    std::string lines = std::to_string(graph.vertexCount) + "\n";
    for (const FileEdge& edge : graph.edges) {
        lines +=
            std::to_string(edge.lower) + ' ' + std::to_string(edge.higher) + ' ' + std::to_string(edge.weight) + '\n';
    }
    return lines;
}

}  // namespace ostov
