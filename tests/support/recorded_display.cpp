/*
 * Appends each request to one log, from which count() works out its totals.
 */
#include "support/recorded_display.h"

#include <algorithm>

namespace ostov::testing {

bool RecordedDisplay::open() {
    calls_.push_back(Call::Open);
    // A refused open is logged too.
    return opening_ == Opening::Succeeds;
}

void RecordedDisplay::show(const graphics::Drawing& picture) {
    calls_.push_back(Call::Show);
    showing_ = true;
    // Only the address is kept, so the drawing must outlive its use.
    lastDrawing_ = &picture;
}

void RecordedDisplay::close() {
    calls_.push_back(Call::Close);
    showing_ = false;
}

std::size_t RecordedDisplay::count(Call call) const {
    return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), call));
}

}  // namespace ostov::testing
