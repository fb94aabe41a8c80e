/*
 * Hands out the fed keys before asking the real keyboard, holding back screens meanwhile.
 */
#include "driver/fed_keyboard.h"

namespace ostov {

void FedKeyboard::present(const Screen& screen, ScreenPosition cursor) {
    if (!fed_.empty()) {
        held_ = &screen;
        heldCursor_ = cursor;
        return;
    }
    held_ = nullptr;
    keyboard_.present(screen, cursor);
}

KeyEvent FedKeyboard::nextKey() {
    // Set before the byte is removed, so that the last fed key still counts as fed.
    lastFed_ = !fed_.empty();
    if (fed_.empty()) {
        flush();
        return keyboard_.nextKey();
    }
    const auto code = static_cast<uint8_t>(fed_.front());
    fed_.remove_prefix(1);
    return {KeyKind::Character, code};
}

void FedKeyboard::flush() {
    if (held_ == nullptr) return;
    const Screen& screen = *held_;
    // Cleared so that a second flush presents nothing.
    held_ = nullptr;
    keyboard_.present(screen, heldCursor_);
}

}  // namespace ostov
