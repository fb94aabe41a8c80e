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

// The mode that the environment alone decides: Symbols where images cannot
// pass (a multiplexer, the Linux console, output not a terminal), else the
// terminals known by name; nothing when only asking can tell.
std::optional<PictureMode> modeFromEnvironment(const PictureEnvironment& environment);

// Whether the terminal is asked about itself (cell size, device attributes):
// only when both keyboard and screen are it, so that the answer comes back.
bool shouldQuery(const PictureEnvironment& environment);

// The environment's mode, else Sixel when the terminal was asked and its
// device attributes list sixel graphics, else Symbols.
PictureMode choosePictureMode(const PictureEnvironment& environment,
                              std::optional<ansi::TerminalReport> deviceAttributes);

// The command line's choice: a mode, or nothing for "auto".
using GraphicsOverride = std::optional<PictureMode>;

// "auto", "kitty", "iterm", "sixel", "symbols" or "none"; nothing for any other text.
std::optional<GraphicsOverride> parseGraphicsMode(std::string_view text);

}  // namespace ostov::images
