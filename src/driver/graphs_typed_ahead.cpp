#include "driver/graphs_typed_ahead.h"

#include <optional>
#include <string>

#include "console/text_pattern.h"
#include "driver/driver_texts.h"
#include "driver/graph_keys.h"

namespace ostov {

void GraphsTypedAhead::passBegins() {
    source_.clear();
    // A graph is drawn for every pass, so that pass k has the seed's k-th graph.
    std::optional<FileGraph> drawn;
    if (random_ != nullptr) drawn = random_->next();
    while (file_ < files_.size() && graph_ == files_[file_].size()) {
        ++file_;
        graph_ = 0;
    }
    if (file_ < files_.size()) {
        keys_ = graphKeys(files_[file_].graph(graph_++), waits_);
    } else if (drawn) {
        keys_ = graphKeys(*drawn, waits_);
        source_ = fillText(RandomGraphSource, {std::to_string(random_->drawn()), random_->options()});
    } else {
        return;
    }
    keyboard_.feed(keys_);
}

}  // namespace ostov
