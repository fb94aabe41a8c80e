#pragma once

#include <cstdint>
#include <string_view>

#include "console/screen.h"

namespace ostov {

enum class KeyKind : uint8_t {
    Character,   // code: the code page 866 character (console/key_codes.h: Enter 13, Esc 27, ...)
    Extended,    // code: the PC scan code of a key without a character (Up 72, F1 59, Delete 83)
    Break,       // Ctrl+Break: Ctrl+C, or SIGINT
    EndOfInput,  // the keyboard will never deliver another key
};

struct KeyEvent {
    KeyKind kind = KeyKind::Character;
    uint8_t code = 0;
    friend constexpr bool operator==(KeyEvent, KeyEvent) = default;
};

// What the console needs of the machine: a place to show the screen and a
// source of keys. The terminal implements it; tests use a scripted one.
class Device {
public:
    virtual ~Device() = default;

    // Bring what the user sees up to date with this screen and cursor.
    virtual void present(const Screen& screen, ScreenPosition cursor) = 0;

    // Block until the next key. May throw ProgramStop (a terminating signal,
    // the terminal hanging up) or std::system_error.
    virtual KeyEvent nextKey() = 0;

    // A typed value was refused: a short sound, as line editors give. A
    // device without one ignores it.
    virtual void ringBell() {}

    // For a device that shows the dialog as lines of words instead of the
    // screen (a console of ConsoleOutput::Lines, --plain): the text the
    // console wrote since the last call, in UTF-8, each line ended by '\n',
    // the last perhaps the prompt of a question whose answer is typed next.
    // A device that shows the screen has none.
    virtual void writeLines(std::string_view text) { (void)text; }

    // Whether the keys just taken were echoed where the user reads the lines,
    // as a terminal's own line editing echoes them; else the console writes
    // each line typed after its prompt, so that the lines show the answers.
    virtual bool echoesTyping() const { return false; }

    // Asked now and then by work that runs long between key waits, so that a
    // stop need not wait for it to end: throws ProgramStop for a stop signal
    // come meanwhile, as nextKey would, and tells whether the next key is
    // Ctrl+Break. It waits for nothing, and every other key and signal stays
    // for nextKey. A device that nothing can stop meanwhile has none.
    virtual bool breakPending() { return false; }
};

}  // namespace ostov
