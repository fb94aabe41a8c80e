#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ansi/terminal_answers.h"

namespace ostov::images {

// How pictures reach the user, decided once before the first one.
enum class PictureMode : uint8_t {
    Kitty,    // the image protocol over APC strings
    Iterm,    // inline images over OSC 1337
    Sixel,    // sixel graphics in a DCS string
    Symbols,  // coloured Unicode symbols in the text cells
    None,     // no pictures at all: only when the command line says so
};

// What tells the kind of terminal before it is asked anything.
struct PictureEnvironment {
    std::string term;          // TERM
    std::string termProgram;   // TERM_PROGRAM
    std::string lcTerminal;    // LC_TERMINAL
    bool tmux = false;         // TMUX is set
    bool kittyWindow = false;  // KITTY_WINDOW_ID is set
    bool inputIsTerminal = false;
    bool outputIsTerminal = false;
};

// A variable's value, nullptr when unset: std::getenv, or a table in tests.
using EnvironmentLookup = std::function<const char*(const char*)>;

PictureEnvironment pictureEnvironment(const EnvironmentLookup& lookup, bool inputIsTerminal, bool outputIsTerminal);

// Whether the terminal is asked about itself (its image protocol, its cell
// size, its device attributes): only when both keyboard and screen are it,
// so that the answers come back, and never where symbols are chosen anyway
// (the Linux console may print a string it does not know as text).
bool shouldQuery(const PictureEnvironment& environment);

// The environment's mode where the terminal is not asked: Symbols where
// images cannot pass (a multiplexer, the Linux console, output not a
// terminal), else the terminals known by name; nothing when it does not tell.
std::optional<PictureMode> modeFromEnvironment(const PictureEnvironment& environment);

// What the terminal answered to the start-up queries; nothing where it did not.
struct PictureAnswers {
    std::optional<ansi::TerminalReport> kittyGraphics;
    std::optional<ansi::TerminalReport> deviceAttributes;
};

// Symbols where images cannot pass. A terminal that was asked is believed
// over its variables, which a program started from another terminal
// inherits: kitty images where it said OK to the image query, else inline
// images for iTerm2 (which does not answer that query), else sixels where
// its device attributes list them, else symbols. A terminal not asked gets
// the environment's mode, else symbols.
PictureMode choosePictureMode(const PictureEnvironment& environment, const PictureAnswers& answers);

// The command line's choice: a mode, or nothing for "auto".
using GraphicsOverride = std::optional<PictureMode>;

// "auto", "kitty", "iterm", "sixel", "symbols" or "none"; nothing for any other text.
std::optional<GraphicsOverride> parseGraphicsMode(std::string_view text);

}  // namespace ostov::images
