#pragma once

#include <termios.h>

namespace ostov::terminal {

// The keyboard terminal's modes: raw while this lives, as they were after.
// On anything but a terminal it changes nothing.
class RawKeyboard {
public:
    explicit RawKeyboard(int fd);
    ~RawKeyboard();
    RawKeyboard(const RawKeyboard&) = delete;
    RawKeyboard& operator=(const RawKeyboard&) = delete;

    bool isTerminal() const { return isTerminal_; }
    // The modes it had before; nullptr when it is not a terminal.
    const termios* savedModes() const { return isTerminal_ ? &saved_ : nullptr; }

    // The modes as they were, for a stop; retake makes them raw again.
    void release();
    void retake();

private:
    int fd_;
    bool isTerminal_ = false;
    bool raw_ = false;
    termios saved_{};
};

}  // namespace ostov::terminal
