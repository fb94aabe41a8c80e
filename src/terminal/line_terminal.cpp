#include "terminal/line_terminal.h"

#include <string>

#include "console/key_codes.h"
#include "terminal/handover.h"
#include "terminal/key_wait.h"
#include "terminal/polled_keyboard.h"

namespace ostov::terminal {

struct LineTerminal::State final : KeyWaitEvents {
    Handover handover;
    PolledKeyboard keyboard;
    KeyWait keys;
    bool echoes;
    // What is written of the last line so far (a prompt, typing after it).
    std::string lastLine;

    State(int keyboardFd, int screenFd)
        : handover(keyboardFd, screenFd, "", Typing::Lines),
          keyboard(keyboardFd, handover.keyboardIsTerminal(), handover.signals(), Typing::Lines),
          keys(keyboard, *this, Questions::NotAsked),
          echoes(handover.keyboardIsTerminal() && ::isatty(screenFd) == 1) {}

    ~State() override { handover.handBack(""); }

    void suspend() override { handover.suspend(""); }
    // After fg the shell has written its own lines: the question again.
    void resume() override {
        handover.resume();
        handover.send(lastLine);
    }
    void resized() override {}
    void showOwedFrame() override {}
};

LineTerminal::LineTerminal(int keyboardFd, int screenFd) : state_(std::make_unique<State>(keyboardFd, screenFd)) {}

LineTerminal::~LineTerminal() = default;

KeyEvent LineTerminal::nextKey() {
    const KeyEvent key = state_->keys.nextKey();
    // The terminal's echo of Enter has ended the line.
    if (state_->echoes && key == KeyEvent{KeyKind::Character, key::Enter}) state_->lastLine.clear();
    return key;
}

bool LineTerminal::breakPending() { return state_->keys.breakPending(); }

void LineTerminal::writeLines(std::string_view text) {
    const std::size_t end = text.rfind('\n');
    if (end == std::string_view::npos) {
        state_->lastLine += text;
    } else {
        state_->lastLine = text.substr(end + 1);
    }
    state_->handover.send(text);
}

bool LineTerminal::echoesTyping() const { return state_->echoes; }

}  // namespace ostov::terminal
