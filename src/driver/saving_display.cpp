#include "driver/saving_display.h"

namespace ostov {

void SavingDisplay::show(const graphics::Drawing& drawing) {
    shown_ = &drawing;
    saved_ = false;
    display_.show(drawing);
}

void SavingDisplay::keep(const graphics::Drawing& drawing) {
    if (save_) save_(drawing);
}

void SavingDisplay::close() {
    shown_ = nullptr;
    display_.close();
}

void SavingDisplay::present(const Screen& screen, ScreenPosition cursor) {
    // The file is there before the user sees the picture and answers it.
    saveShown();
    device_.present(screen, cursor);
}

KeyEvent SavingDisplay::nextKey() {
    saveShown();
    return device_.nextKey();
}

void SavingDisplay::saveShown() {
    // A growth's step shown has been kept already, a picture shown again saved, and a question's is not saved.
    if (shown_ == nullptr || saved_ || !save_ || shown_->growthStep != 0 || shown_->shownAgain || shown_->question) {
        return;
    }
    saved_ = true;
    save_(*shown_);
}

}  // namespace ostov
