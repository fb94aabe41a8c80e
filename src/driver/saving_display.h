#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "console/device.h"
#include "graphics/display.h"

namespace ostov {

// The display and the screen with every picture saved once the user sees
// it. A picture is drawn after show and stands complete at the next frame,
// so the save waits for that frame and follows it to the device: frames pass
// through here on their way to the device, and pictures on their way to the
// display. The steps of a growth are kept when it starts and each saved as
// it is first shown; the ones not shown are saved after the picture that
// follows them has been shown (the tree, after Esc), and before it, whose
// number they take.
class SavingDisplay final : public graphics::Display, public Device {
public:
    // Empty: nothing is saved, and the pictures and frames only pass through.
    using Save = std::function<void(const graphics::Drawing&)>;

    SavingDisplay(graphics::Display& display, Device& device, Save save);
    ~SavingDisplay() override;
    SavingDisplay(const SavingDisplay&) = delete;
    SavingDisplay& operator=(const SavingDisplay&) = delete;

    bool open() override { return display_.open(); }
    void show(const graphics::Drawing& drawing) override;
    // A growth stopped before its tree saves none of the steps it did not show.
    void close() override;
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
    class KeptStep;

    void saveShown();
    void saveStep(const graphics::Drawing& drawing);

    graphics::Display& display_;
    Device& device_;
    Save save_;
    const graphics::Drawing* shown_ = nullptr;
    bool saved_ = false;
    std::map<uint8_t, KeptStep> kept_;  // by step: those not saved yet
    std::bitset<256> savedSteps_;       // of the growth shown now
    std::unique_ptr<graphics::Drawing> restored_;
};

}  // namespace ostov
