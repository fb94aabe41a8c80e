#pragma once

#include <functional>

#include "console/device.h"
#include "graphics/display.h"

namespace ostov {

// The display and the screen with every picture saved before the user sees
// it. A picture is drawn after show and stands complete at the next frame,
// so the save waits for that frame: frames pass through here on their way to
// the device, and pictures on their way to the display.
class SavingDisplay final : public graphics::Display, public Device {
public:
    // Empty: nothing is saved, and the pictures and frames only pass through.
    using Save = std::function<void(const graphics::Drawing&)>;

    SavingDisplay(graphics::Display& display, Device& device, Save save)
        : display_(display), device_(device), save_(std::move(save)) {}

    bool open() override { return display_.open(); }
    void show(const graphics::Drawing& drawing) override;
    void close() override;
    // The steps of a growth are saved as they are drawn, all when it starts.
    bool keepsDrawings() const override { return static_cast<bool>(save_); }
    void keep(const graphics::Drawing& drawing) override;
    // A question's picture is only looked at while answering, and not saved.
    bool showsQuestions() const override { return display_.showsQuestions(); }

    void present(const Screen& screen, ScreenPosition cursor) override;
    KeyEvent nextKey() override;
    void ringBell() override { device_.ringBell(); }
    void writeLines(std::string_view text) override { device_.writeLines(text); }
    bool echoesTyping() const override { return device_.echoesTyping(); }
    bool breakPending() override { return device_.breakPending(); }

private:
    void saveShown();

    graphics::Display& display_;
    Device& device_;
    Save save_;
    const graphics::Drawing* shown_ = nullptr;
    bool saved_ = false;
};

}  // namespace ostov
