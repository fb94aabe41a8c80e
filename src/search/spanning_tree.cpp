#include "search/spanning_tree.h"

#include <array>
#include <optional>
#include <utility>

#include "search/kruskal_growth.h"
#include "search/tree_growth.h"
#include "search/tree_quiz.h"
#include "search/tree_verdict.h"

namespace ostov {
namespace {

// Whether another tree has the same length. Kruskal's edges are hung from the
// first one for the verdict, and the edge it removes named lower vertex
// first, as Kruskal's rows name it.
std::optional<TreeSwap> verdictOn(const Growth& growth, GrowthMethod method, uint8_t vertexCount, uint16_t entryCount,
                                  const EdgeList& edges, const FirstEdgeIndex& firstEdge) {
    if (method == GrowthMethod::Prim) {
        return sameLengthSwap(vertexCount, entryCount, edges, firstEdge, growth.joined());
    }
    std::array<TreeEdge, MaxVertices - 1> hung{};
    const uint8_t count = hangFromFirstEdge(growth.joined(), hung);
    std::optional<TreeSwap> swap = sameLengthSwap(vertexCount, entryCount, edges, firstEdge, {hung.data(), count});
    if (swap && swap->removed.from > swap->removed.to) std::swap(swap->removed.from, swap->removed.to);
    return swap;
}

void report(Console& console, Growth& growth, uint8_t vertexCount, uint16_t entryCount, const EdgeList& edges,
            const FirstEdgeIndex& firstEdge, ReportRows* rows, const ReportAids& aids) {
    std::optional<TreeQuiz> quiz;
    if (aids.quiz) quiz.emplace(console, rows);
    // The student sets the pace of a quiz.
    ReportPacing* pacing = aids.quiz ? nullptr : aids.pacing;
    // Each edge is printed as it joins, before the next one is looked for.
    while (const std::optional<TreeEdge> own = growth.peek()) {
        const TreeEdge edge = quiz ? quiz->ask(growth, *own) : *own;
        growth.take(edge, aids.steps);
        writeEdgeRow(console, edge, rows);
        if (pacing != nullptr) pacing->rowWritten();
    }
    // A growth that stops short has no tree to add up.
    if (growth.spansAllVertices()) {
        writeTotalRow(console, growth.totalWeight(), rows);
        if (aids.explain) {
            writeVerdictRows(console, verdictOn(growth, aids.method, vertexCount, entryCount, edges, firstEdge), rows);
        }
        if (quiz) writeScoreRow(console, quiz->rightFirstTime(), quiz->asked(), rows);
    } else {
        writeDisconnectedRow(console, rows);
        if (aids.steps != nullptr) aids.steps->disconnected();
    }
    writeReportFooter(console);
    if (pacing != nullptr) pacing->rowWritten();
}

}  // namespace

void findSpanningTree(Console& console, uint8_t vertexCount, uint16_t entryCount, const EdgeList& edges,
                      const FirstEdgeIndex& firstEdge, NeighbourSets& adjacency, ReportRows* rows,
                      const ReportAids& aids) {
    console.clearWindow();
    const bool startMissing = aids.method == GrowthMethod::Prim && aids.start > vertexCount;
    if (aids.method == GrowthMethod::Kruskal) {
        KruskalGrowth growth(vertexCount, entryCount, edges, firstEdge, adjacency);
        writeReportHeader(console);
        report(console, growth, vertexCount, entryCount, edges, firstEdge, rows, aids);
        return;
    }
    TreeGrowth growth(vertexCount, entryCount, edges, firstEdge, adjacency, aids.start);
    writeReportHeader(console);
    if (startMissing) writeMissingStartRows(console, aids.start, rows);
    report(console, growth, vertexCount, entryCount, edges, firstEdge, rows, aids);
}

}  // namespace ostov
