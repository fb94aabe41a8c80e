#include "terminal/raw_keyboard.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ostov::terminal {

RawKeyboard::RawKeyboard(int fd, Typing typing) : fd_(fd), typing_(typing), isTerminal_(::isatty(fd) == 1) {
    if (!isTerminal_) return;
    if (::tcgetattr(fd_, &saved_) != 0) throw std::system_error(errno, std::generic_category(), "tcgetattr");
    retake();
}

RawKeyboard::~RawKeyboard() { release(); }

void RawKeyboard::release() {
    if (!raw_) return;
    // Nothing to be done when it fails: the terminal has gone.
    ::tcsetattr(fd_, TCSANOW, &saved_);
    raw_ = false;
}

void RawKeyboard::retake() {
    if (!isTerminal_) return;
    if (typing_ == Typing::Lines) {
        takeLines();
        return;
    }
    termios raw = saved_;
    // Every key as its bytes: no line editing, no echo, and Ctrl+C, Ctrl+Z,
    // Ctrl+S and the like as keys instead of signals or flow control.
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (::tcsetattr(fd_, TCSANOW, &raw) != 0) throw std::system_error(errno, std::generic_category(), "tcsetattr");
    raw_ = true;
}

void RawKeyboard::takeLines() {
    termios lines = saved_;
    // A line at a time with the terminal's own editing and echo, Enter ending
    // it, control keys echoed as ^C, ^[ (a raw Esc echoed would start a
    // sequence), Ctrl+C, Ctrl+Z and Ctrl+\ as signals; the lines' '\n' as a
    // line end on the screen. The user's other settings stay.
    lines.c_iflag |= ICRNL;
    lines.c_iflag &= ~static_cast<tcflag_t>(INLCR | IGNCR);
    lines.c_oflag |= OPOST | ONLCR;
    lines.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ECHOCTL | ISIG | IEXTEN;
    if (::tcsetattr(fd_, TCSANOW, &lines) != 0) throw std::system_error(errno, std::generic_category(), "tcsetattr");
    raw_ = true;
}

}  // namespace ostov::terminal
