#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "console/device.h"

namespace ostov::testing {

// A Device that plays back a script of keys and keeps the last screen it
// was shown, and the lines of a console that writes lines. When the script
// runs out it reports the end of input.
class ScriptedKeyboard final : public Device {
public:
    ScriptedKeyboard() = default;
    explicit ScriptedKeyboard(std::string_view typed) { type(typed); }

    // Each character of the UTF-8 text as one key (Cyrillic as code page 866).
    ScriptedKeyboard& type(std::string_view typed);
    ScriptedKeyboard& key(uint8_t code);
    ScriptedKeyboard& extended(uint8_t scanCode);
    ScriptedKeyboard& ctrlBreak();

    void present(const Screen& screen, ScreenPosition cursor) override;
    KeyEvent nextKey() override;
    void ringBell() override { ++bells_; }
    void writeLines(std::string_view text) override { lines_ += text; }
    bool echoesTyping() const override { return echoes_; }
    // As a terminal's line editing, which shows what is typed itself.
    ScriptedKeyboard& echoing() {
        echoes_ = true;
        return *this;
    }

    std::size_t keysLeft() const { return script_.size(); }
    std::size_t presentCount() const { return presents_; }
    std::size_t bellCount() const { return bells_; }
    const Screen& lastScreen() const { return last_; }
    ScreenPosition lastCursor() const { return lastCursor_; }
    const std::string& lines() const { return lines_; }

private:
    std::deque<KeyEvent> script_;
    Screen last_{};
    ScreenPosition lastCursor_{};
    std::size_t presents_ = 0;
    std::size_t bells_ = 0;
    std::string lines_;
    bool echoes_ = false;
};

}  // namespace ostov::testing
