#pragma once

#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/device.h"
#include "graphics/display.h"
#include "platform/picture_support.h"
#include "platform/terminal_colours.h"

namespace ostov::platform {

// What main decides about the terminal before taking it over.
struct TerminalSettings {
    int keyboardFd = STDIN_FILENO;
    int screenFd = STDOUT_FILENO;
    ColourMode colours = ColourMode::Ansi16;
    PictureEnvironment environment;
    std::optional<PictureMode> pictureMode;  // set: chosen on the command line, nothing asked
    std::optional<std::string> savePicturesDirectory;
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
    // Sends a frame that present kept back because more keys were waiting.
    void flush();

    bool open() override;
    void show(const graphics::Picture& picture) override;
    void close() override;

    // The pictures that could not be saved, one line each.
    std::vector<std::string> pictureFileFailures() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ostov::platform
