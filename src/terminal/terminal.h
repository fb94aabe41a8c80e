#pragma once

#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ansi/terminal_colours.h"
#include "console/device.h"
#include "graphics/display.h"
#include "images/picture_area.h"
#include "images/picture_mode.h"

namespace ostov::terminal {

// What main decides about the terminal before taking it over.
struct TerminalSettings {
    int keyboardFd = STDIN_FILENO;
    int screenFd = STDOUT_FILENO;
    ansi::ColourMode colours = ansi::ColourMode::Ansi16;
    ansi::TextColours textColours = ansi::TextColours::Palette;  // None: the user asks for no colours
    images::PictureEnvironment environment;
    std::optional<images::PictureMode> pictureMode;  // set: chosen on the command line, nothing asked
};

// The user's terminal as the text screen, the keyboard and the picture
// display. Creating it takes the terminal over (raw keyboard, signal and
// crash handling, one clear, the questions about pictures); the destructor
// gives every change back in reverse order, removes a picture still shown,
// and leaves the last screen standing.
class Terminal final : public Device, public graphics::Display {
public:
    explicit Terminal(TerminalSettings settings);
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    void present(const Screen& screen, ScreenPosition cursor) override;
    KeyEvent nextKey() override;
    // At once, whatever frame is kept back.
    void ringBell() override;
    bool breakPending() override;
    // Sends a frame that present kept back because more keys were waiting.
    void flush();

    bool open() override;
    void show(const graphics::Drawing& drawing) override;
    void close() override;
    bool showsQuestions() const override { return true; }

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ostov::terminal
