#pragma once

namespace ostov::ansi {

// What the terminal's description promises about erasing and scrolling.
// The screen renderer leaves blanks to erases only where the first two
// hold, and scrolls rows only where all three do.
struct TerminalCapabilities {
    bool backgroundColourErase = false;  // erases and scrolls fill with the current background (bce)
    bool eraseCharacters = false;        // knows ECH, CSI n X (ech)
    bool scrollRegion = false;           // scrolls between chosen rows, CSI top ; bottom r (csr)

    bool erasesInColour() const { return backgroundColourErase && eraseCharacters; }
    bool scrollsInColour() const { return erasesInColour() && scrollRegion; }
};

}  // namespace ostov::ansi
