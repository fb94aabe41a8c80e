#include "driver/saving_display.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

namespace ostov {
namespace {

using graphics::Drawing;

// A drawing is plain data with its call list first: what follows the list is
// copied as it is, whatever it holds.
static_assert(std::is_trivially_copyable_v<Drawing> && std::is_standard_layout_v<Drawing>);
static_assert(offsetof(Drawing, calls) == 0);
constexpr std::size_t AfterCalls = sizeof(Drawing::calls);

}  // namespace

// A step kept until it is saved, in the room its calls take (a quarter of
// a whole drawing's for the complete graph on 60 vertices): the calls made,
// and the rest of the drawing as it was.
class SavingDisplay::KeptStep {
public:
    explicit KeptStep(const Drawing& drawing)
        : calls_(drawing.calls.begin(), drawing.calls.begin() + std::min(drawing.callCount, Drawing::CallCapacity)),
          rest_(sizeof(Drawing) - AfterCalls) {
        std::memcpy(rest_.data(), reinterpret_cast<const std::byte*>(&drawing) + AfterCalls, rest_.size());
    }

    // The drawing as it was kept.
    void restore(Drawing& drawing) const {
        std::copy(calls_.begin(), calls_.end(), drawing.calls.begin());
        std::memcpy(reinterpret_cast<std::byte*>(&drawing) + AfterCalls, rest_.data(), rest_.size());
    }

private:
    std::vector<graphics::DrawCall> calls_;
    std::vector<std::byte> rest_;
};

SavingDisplay::SavingDisplay(graphics::Display& display, Device& device, Save save)
    : display_(display), device_(device), save_(std::move(save)) {}

SavingDisplay::~SavingDisplay() = default;

void SavingDisplay::show(const Drawing& drawing) {
    shown_ = &drawing;
    saved_ = false;
    display_.show(drawing);
}

void SavingDisplay::keep(const Drawing& drawing) {
    if (save_ && drawing.growthStep != 0 && !savedSteps_[drawing.growthStep]) {
        kept_.insert_or_assign(drawing.growthStep, KeptStep(drawing));
    }
}

void SavingDisplay::close() {
    shown_ = nullptr;
    kept_.clear();
    savedSteps_.reset();
    display_.close();
}

void SavingDisplay::present(const Screen& screen, ScreenPosition cursor) {
    // The picture goes out first: the files take longer to write than the user waits for it.
    device_.present(screen, cursor);
    saveShown();
}

KeyEvent SavingDisplay::nextKey() {
    saveShown();
    return device_.nextKey();
}

void SavingDisplay::saveShown() {
    if (shown_ == nullptr || saved_ || !save_) return;
    saved_ = true;
    // A question's picture is not saved, and one shown again was saved before.
    if (shown_->question || shown_->shownAgain) return;
    if (shown_->growthStep != 0) {
        saveStep(*shown_);
        return;
    }
    if (!kept_.empty() && !restored_) restored_ = std::make_unique<Drawing>();
    while (!kept_.empty()) {
        // A stop meanwhile ends the run here: a signal's throws, and Ctrl+Break is the next key.
        if (device_.breakPending()) {
            kept_.clear();
            return;
        }
        kept_.begin()->second.restore(*restored_);
        saveStep(*restored_);
    }
    save_(*shown_);
}

void SavingDisplay::saveStep(const Drawing& drawing) {
    kept_.erase(drawing.growthStep);
    if (savedSteps_[drawing.growthStep]) return;
    savedSteps_.set(drawing.growthStep);
    save_(drawing);
}

}  // namespace ostov
