#include "driver/graphs_typed_ahead.h"

#include "driver/graph_keys.h"

namespace ostov {

void GraphsTypedAhead::passBegins() {
    while (file_ < files_.size() && graph_ == files_[file_].size()) {
        ++file_;
        graph_ = 0;
    }
    if (file_ == files_.size()) return;
    keys_ = graphKeys(files_[file_].graph(graph_++));
    keyboard_.feed(keys_);
}

}  // namespace ostov
