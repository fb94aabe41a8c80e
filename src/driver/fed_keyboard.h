#pragma once

#include <string_view>

#include "console/device.h"

namespace ostov {

// The keyboard with a graph typed ahead: while keys are fed, each wait for a
// key takes the next of them, and the real keyboard is not asked; then the
// real keyboard again. Screens pass through untouched, so the console shows
// each one just as it does for keys typed.
class FedKeyboard final : public Device {
public:
    explicit FedKeyboard(Device& keyboard) : keyboard_(keyboard) {}

    // Replaces what is left of the keys fed before. The text must outlive
    // its keys: each byte is one key of that character.
    void feed(std::string_view keys) { fed_ = keys; }

    void present(const Screen& screen, ScreenPosition cursor) override { keyboard_.present(screen, cursor); }
    KeyEvent nextKey() override;
    void ringBell() override { keyboard_.ringBell(); }

private:
    Device& keyboard_;
    std::string_view fed_;
};

}  // namespace ostov
