/*
 * The typing methods append to one queue and return the keyboard for chaining; nextKey takes
 * events from its front, so keys are played in the order scripted.
 */
#include "support/scripted_keyboard.h"

#include "console/cp866.h"
#include "console/utf8.h"

namespace ostov::testing {

ScriptedKeyboard& ScriptedKeyboard::type(std::string_view typed) {
    while (!typed.empty()) {
        const auto code = unicodeToCp866(takeUtf8(typed));
        // A character without a code in page 866 adds no key.
        if (code) script_.push_back({KeyKind::Character, *code});
    }
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::key(uint8_t code) {
    script_.push_back({KeyKind::Character, code});
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::extended(uint8_t scanCode) {
    script_.push_back({KeyKind::Extended, scanCode});
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::ctrlBreak() {
    script_.push_back({KeyKind::Break, 0});
    return *this;
}

void ScriptedKeyboard::present(const Screen& screen, ScreenPosition cursor) {
    // A copy, so later changes to the caller's screen do not show in it.
    last_ = screen;
    lastCursor_ = cursor;
    ++presents_;
}

KeyEvent ScriptedKeyboard::nextKey() {
    // Repeats on every further call until more keys are scripted.
    if (script_.empty()) return {KeyKind::EndOfInput, 0};
    const KeyEvent event = script_.front();
    script_.pop_front();
    return event;
}

}  // namespace ostov::testing
