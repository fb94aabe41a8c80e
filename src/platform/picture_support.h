#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key_decoder.h"
#include "platform/terminal_size.h"

namespace ostov::platform {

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

// This process's environment, and whether these descriptors are terminals.
PictureEnvironment currentPictureEnvironment(int inputFd, int outputFd);

// The mode that the environment alone decides: Symbols where images cannot
// pass (a multiplexer, the Linux console, output not a terminal), else the
// terminals known by name; nothing when only asking can tell.
std::optional<PictureMode> modeFromEnvironment(const PictureEnvironment& environment);

// Whether the terminal is asked about itself (cell size, device attributes):
// only when both keyboard and screen are it, so that the answer comes back.
bool shouldQuery(const PictureEnvironment& environment);

// The environment's mode, else Sixel when the terminal was asked and its
// device attributes list sixel graphics, else Symbols.
PictureMode choosePictureMode(const PictureEnvironment& environment, std::optional<TerminalReport> deviceAttributes);

// The command line's choice: a mode, or nothing for "auto".
using GraphicsOverride = std::optional<PictureMode>;

// "auto", "kitty", "iterm", "sixel", "symbols" or "none"; nothing for any other text.
std::optional<GraphicsOverride> parseGraphicsMode(std::string_view text);

struct PixelSize {
    uint16_t width = 0;
    uint16_t height = 0;
    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

// Where a picture goes: from the top-left cell, within all columns and all
// rows but the last, so that nothing scrolls.
struct PictureArea {
    uint16_t width = 0;  // the picture in pixels: 640 x 480, or the largest 4:3 that fits
    uint16_t height = 0;
    uint16_t columns = 0;  // the cells the picture covers; the symbols view fills these
    uint16_t rows = 0;
    PixelSize cell;    // one cell in pixels
    PixelSize usable;  // the room there is, in pixels

    friend constexpr bool operator==(const PictureArea&, const PictureArea&) = default;
};

// The largest image a sixel terminal is sure to take; every picture area fits in it.
inline constexpr uint16_t SixelLimit = 1000;

// The cell's pixels come from the window's (the kernel's ws_xpixel and
// ws_ypixel; 0 when unknown) over its cells, else from the terminal's
// answer, else 8 x 16.
PictureArea pictureArea(TerminalSize size, std::optional<PixelSize> answeredCell, PixelSize windowPixels = {});

}  // namespace ostov::platform
