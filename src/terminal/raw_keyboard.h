#pragma once

#include <termios.h>

#include <cstdint>

namespace ostov::terminal {

// How the keyboard is read while the program runs.
enum class Typing : uint8_t {
    Keys,   // raw: every key as its bytes, nothing echoed, no signal keys
    Lines,  // the terminal's own line editing, echo and signal keys (--plain)
};

// The keyboard terminal's modes: raw (or in lines) while this lives, as they
// were after. On anything but a terminal it changes nothing.
class RawKeyboard {
public:
    explicit RawKeyboard(int fd, Typing typing = Typing::Keys);
    ~RawKeyboard();
    RawKeyboard(const RawKeyboard&) = delete;
    RawKeyboard& operator=(const RawKeyboard&) = delete;

    bool isTerminal() const { return isTerminal_; }
    // The modes it had before; nullptr when it is not a terminal.
    const termios* savedModes() const { return isTerminal_ ? &saved_ : nullptr; }

    // The modes as they were, for a stop; retake makes them raw (or lines) again.
    void release();
    void retake();

private:
    void takeLines();

    int fd_;
    Typing typing_;
    bool isTerminal_ = false;
    bool raw_ = false;  // or in lines: changed, to be given back
    termios saved_{};
};

}  // namespace ostov::terminal
