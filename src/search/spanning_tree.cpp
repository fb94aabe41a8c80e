#include "search/spanning_tree.h"

#include "search/tree_growth.h"
#include "search/tree_verdict.h"

namespace ostov {

void findSpanningTree(Console& console, uint8_t vertexCount, uint16_t entryCount, const EdgeList& edges,
                      const FirstEdgeIndex& firstEdge, NeighbourSets& adjacency, ReportRows* rows,
                      const ReportAids& aids) {
    TreeGrowth growth(vertexCount, entryCount, edges, firstEdge, adjacency, aids.steps);
    console.clearWindow();
    std::optional<TreeEdge> edge = growth.next();
    writeReportHeader(console);
    // Each edge is printed as it joins, before the next one is looked for.
    while (edge) {
        writeEdgeRow(console, edge->inTree, edge->joining, edge->weight, rows);
        if (aids.pacing != nullptr) aids.pacing->rowWritten();
        edge = growth.next();
    }
    // A growth that stops short has no tree to add up.
    if (growth.spansAllVertices()) {
        writeTotalRow(console, growth.totalWeight(), rows);
        if (aids.explain) {
            writeVerdictRows(console, sameLengthSwap(vertexCount, entryCount, edges, firstEdge, growth.joined()), rows);
        }
    } else {
        writeDisconnectedRow(console, rows);
    }
    writeReportFooter(console);
    if (aids.pacing != nullptr) aids.pacing->rowWritten();
}

}  // namespace ostov
