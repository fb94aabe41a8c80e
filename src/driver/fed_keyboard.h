#pragma once

#include <string_view>

#include "console/device.h"

namespace ostov {

// The keyboard with a graph typed ahead: while keys are fed, each wait for a
// key takes the next of them, and the real keyboard is not asked; then the
// real keyboard again. The console shows each screen just as it does for
// keys typed; as with keys typed ahead, a screen that the next fed key
// changes again is held back, and the last one held goes on before the real
// keyboard is asked (or at flush).
class FedKeyboard final : public Device {
public:
    explicit FedKeyboard(Device& keyboard) : keyboard_(keyboard) {}

    // Replaces what is left of the keys fed before. The text must outlive
    // its keys: each byte is one key of that character.
    void feed(std::string_view keys) { fed_ = keys; }

    void present(const Screen& screen, ScreenPosition cursor) override;
    KeyEvent nextKey() override;
    void ringBell() override { keyboard_.ringBell(); }
    void writeLines(std::string_view text) override { keyboard_.writeLines(text); }
    // Keys fed are typed by no one: the console shows them in the lines.
    bool echoesTyping() const override { return !lastFed_ && keyboard_.echoesTyping(); }
    // A stop signal stops at once; a Ctrl+Break typed waits for the keys fed before it.
    bool breakPending() override { return keyboard_.breakPending() && fed_.empty(); }
    // Hands on a screen held back.
    void flush();

private:
    Device& keyboard_;
    std::string_view fed_;
    bool lastFed_ = false;          // the key handed out last was fed
    const Screen* held_ = nullptr;  // the console's own screen, which outlives the run
    ScreenPosition heldCursor_{};
};

}  // namespace ostov
