#include "driver/fed_keyboard.h"

namespace ostov {

KeyEvent FedKeyboard::nextKey() {
    if (fed_.empty()) return keyboard_.nextKey();
    const auto code = static_cast<uint8_t>(fed_.front());
    fed_.remove_prefix(1);
    return {KeyKind::Character, code};
}

}  // namespace ostov
