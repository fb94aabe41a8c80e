#include "driver/pass_files.h"

#include <optional>

#include "driver/graph_keys.h"
#include "driver/pass_record.h"
#include "graph/graph_file_writer.h"

namespace ostov {
namespace {

// A tree edge per vertex but one, and the total or disconnected row; 96 bytes
// hold any row with its line end.
constexpr std::size_t RowsCapacity = MaxVertices * 96;

}  // namespace

PassFiles::PassFiles(FedKeyboard& keyboard, const std::vector<std::string>& passKeys, ReportOutput* report,
                     RandomGraphs* random)
    : keyboard_(keyboard), passKeys_(passKeys), report_(report), random_(random) {
    if (report_ != nullptr) rows_.reserve(RowsCapacity);
}

void PassFiles::passBegins() {
    ++passes_;
    rows_.clear();
    source_.clear();
    // A graph is drawn for every pass, so that pass k has the seed's k-th graph.
    std::optional<FileGraph> drawn;
    if (random_ != nullptr) drawn = random_->next();
    if (nextGraph_ < passKeys_.size()) {
        keyboard_.feed(passKeys_[nextGraph_++]);
    } else if (drawn) {
        randomKeys_ = graphKeys(*drawn);
        keyboard_.feed(randomKeys_);
        source_ = "случайный граф: " + random_->options();
    }
}

ReportRows* PassFiles::reportRows() { return report_ != nullptr ? this : nullptr; }

void PassFiles::row(std::string_view text) {
    rows_ += text;
    rows_ += '\n';
}

void PassFiles::passReported(const GraphStore& store) {
    if (report_ == nullptr) return;
    report_->append(passRecord(passes_, report_->localTime(), typedGraph(store), rows_, source_));
}

}  // namespace ostov
