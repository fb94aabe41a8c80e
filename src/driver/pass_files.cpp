#include "driver/pass_files.h"

#include "driver/pass_record.h"
#include "graph/graph_file_writer.h"
#include "search/tree_report.h"

namespace ostov {
namespace {

// A tree edge per vertex but one, and the total or disconnected row.
constexpr std::size_t RowsCapacity = MaxVertices * ReportRowCapacity;

}  // namespace

PassFiles::PassFiles(FedKeyboard& keyboard, const std::vector<std::string>& passKeys, ReportOutput* report)
    : keyboard_(keyboard), passKeys_(passKeys), report_(report) {
    if (report_ != nullptr) rows_.reserve(RowsCapacity);
}

void PassFiles::passBegins() {
    ++passes_;
    rows_.clear();
    if (nextGraph_ < passKeys_.size()) keyboard_.feed(passKeys_[nextGraph_++]);
}

ReportRows* PassFiles::reportRows() { return report_ != nullptr ? this : nullptr; }

void PassFiles::row(std::string_view text) {
    rows_ += text;
    rows_ += '\n';
}

void PassFiles::passReported(const GraphStore& store) {
    if (report_ == nullptr) return;
    report_->append(passRecord(passes_, report_->localTime(), typedGraph(store), rows_));
}

}  // namespace ostov
