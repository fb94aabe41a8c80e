#include "driver/graphs_typed_ahead.h"

namespace ostov {

void GraphsTypedAhead::passBegins() {
    if (next_ < graphKeys_.size()) keyboard_.feed(graphKeys_[next_++]);
}

}  // namespace ostov
