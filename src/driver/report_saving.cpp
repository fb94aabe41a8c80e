/*
 * Numbers each pass, gathers the report's rows as text lines, and hands the finished record to the
 * output. passBegins must come before a pass's rows, and passReported after them.
 */
#include "driver/report_saving.h"

#include "driver/pass_record.h"
#include "graph/graph_file_writer.h"
#include "report/tree_report.h"

namespace ostov {
namespace {

// A tree edge per vertex but one, and the total or disconnected row.
constexpr std::size_t RowsCapacity = MaxVertices * ReportRowCapacity;

}  // namespace

ReportSaving::ReportSaving(ReportOutput& report, const GraphsTypedAhead* graphs)
    : report_(report), graphs_(graphs), passes_(report.lastPass()) {
    rows_.reserve(RowsCapacity);
}

void ReportSaving::passBegins() {
    // A pass counts from its beginning: with lastPass() at 4, the first one here is 5.
    ++passes_;
    rows_.clear();
}

ReportRows* ReportSaving::reportRows() { return this; }

void ReportSaving::row(std::string_view text) {
    rows_ += text;
    rows_ += '\n';
}

void ReportSaving::passReported(const Graph& graph) {
    report_.append(passes_, passRecord(passes_, report_.localTime(), typedGraph(graph), rows_,
                                       graphs_ != nullptr ? graphs_->source() : std::string_view()));
}

}  // namespace ostov
