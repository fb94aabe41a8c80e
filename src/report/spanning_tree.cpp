#include "report/spanning_tree.h"

#include <optional>

#include "report/tree_quiz.h"
#include "search/growth_methods.h"
#include "search/tree_verdict.h"

namespace ostov {
namespace {

void report(Console& console, const Graph& graph, Growth& growth, ReportRows* rows, const ReportAids& aids) {
    std::optional<TreeQuiz> quiz;
    if (aids.quiz) quiz.emplace(console, rows, aids.quizView);
    // The student sets the pace of a quiz.
    ReportPacing* pacing = aids.quiz ? nullptr : aids.pacing;
    // Each edge is printed as it joins, before the next one is looked for.
    while (const std::optional<TreeEdge> own = growth.peek()) {
        const TreeEdge edge = quiz ? quiz->ask(growth, *own) : *own;
        growth.take(edge, aids.steps);
        writeEdgeRow(console, edge, rows);
        if (pacing != nullptr) pacing->rowWritten();
    }
    if (quiz) quiz->finish();
    const Tree& tree = growth.tree();
    // A growth that stops short has no tree to add up.
    if (tree.spansAllVertices()) {
        writeTotalRow(console, tree.totalWeight(), rows);
        if (aids.explain) writeVerdictRows(console, sameLengthSwap(graph, tree, aids.method), rows);
    } else {
        writeDisconnectedRow(console, rows);
        if (aids.steps != nullptr) aids.steps->disconnected();
    }
    // The rows grown before a graph falls apart count too.
    if (quiz) writeScoreRow(console, quiz->rightFirstTime(), quiz->asked(), rows);
    writeReportFooter(console);
    if (quiz && aids.promptTop != 0) scrollReportAbove(console, aids.promptTop);
    if (pacing != nullptr) pacing->rowWritten();
}

}  // namespace

Tree findSpanningTree(Console& console, const Graph& graph, ReportRows* rows, const ReportAids& aids) {
    return withGrowth(aids.method, graph, aids.start, [&](Growth& growth) {
        writeReportHeader(console);
        if (aids.method == GrowthMethod::Prim && aids.start > graph.vertexCount()) {
            writeMissingStartRows(console, aids.start, rows);
        }
        report(console, graph, growth, rows, aids);
        return growth.tree();
    });
}

}  // namespace ostov
