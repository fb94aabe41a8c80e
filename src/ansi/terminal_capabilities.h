#pragma once

#include <cstdint>

namespace ostov::ansi {

// How text shows the palette: in its colours, or, where the user asks for
// none (NO_COLOR), in the terminal's own, with bright text bold and a
// background other than black in reverse video.
enum class TextColours : uint8_t { Palette, None };

// What the terminal's description promises about erasing and scrolling,
// and how its text is to be coloured. The screen renderer leaves blanks to
// erases only where the first two hold, and scrolls rows only where all
// three do.
struct TerminalCapabilities {
    bool backgroundColourErase = false;  // erases and scrolls fill with the current background (bce)
    bool eraseCharacters = false;        // knows ECH, CSI n X (ech)
    bool scrollRegion = false;           // scrolls between chosen rows, CSI top ; bottom r (csr)
    TextColours textColours = TextColours::Palette;

    bool erasesInColour() const { return backgroundColourErase && eraseCharacters; }
    bool scrollsInColour() const { return erasesInColour() && scrollRegion; }
};

}  // namespace ostov::ansi
