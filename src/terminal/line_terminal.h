#pragma once

#include <unistd.h>

#include <memory>
#include <string_view>

#include "console/device.h"
#include "graphics/display.h"

namespace ostov::terminal {

// The user's terminal, or the pipes and files the program is given, as lines
// of words (--plain): nothing is written but the lines, so no cursor moves,
// no colour, no bell. A terminal's keyboard is read a line at a time, with
// the terminal's own line editing and echo, and Ctrl+C, Ctrl+Z and Ctrl+\ as
// the signals they send; Ctrl+D ends the input as the end of a pipe does.
// A picture is the words the picture stage writes: the display shows none,
// and takes every picture (the files save them as ever).
class LineTerminal final : public Device, public graphics::Display {
public:
    explicit LineTerminal(int keyboardFd = STDIN_FILENO, int screenFd = STDOUT_FILENO);
    ~LineTerminal() override;
    LineTerminal(const LineTerminal&) = delete;
    LineTerminal& operator=(const LineTerminal&) = delete;

    void present(const Screen&, ScreenPosition) override {}
    KeyEvent nextKey() override;
    bool breakPending() override;
    void writeLines(std::string_view text) override;
    // Where the keyboard and the lines are one terminal, it echoes the typing.
    bool echoesTyping() const override;

    bool open() override { return true; }
    void show(const graphics::Drawing&) override {}
    void close() override {}

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ostov::terminal
