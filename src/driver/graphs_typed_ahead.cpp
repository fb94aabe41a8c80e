#include "driver/graphs_typed_ahead.h"

#include <optional>

#include "driver/graph_keys.h"

namespace ostov {

void GraphsTypedAhead::passBegins() {
    source_.clear();
    // A graph is drawn for every pass, so that pass k has the seed's k-th graph.
    std::optional<FileGraph> drawn;
    if (random_ != nullptr) drawn = random_->next();
    if (next_ < graphKeys_.size()) {
        keyboard_.feed(graphKeys_[next_++]);
    } else if (drawn) {
        randomKeys_ = graphKeys(*drawn);
        keyboard_.feed(randomKeys_);
        source_ = "случайный граф: " + random_->options();
    }
}

}  // namespace ostov
