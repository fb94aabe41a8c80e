#pragma once

#include <string>

#include "ansi/terminal_capabilities.h"

namespace ostov::terminal {

// What the terminfo entry of this TERM says for the terminal on screenFd;
// nothing for an unknown or empty TERM.
ansi::TerminalCapabilities terminalCapabilities(const std::string& term, int screenFd);
// The same for the terminal on the standard output.
ansi::TerminalCapabilities terminalCapabilities(const std::string& term);

}  // namespace ostov::terminal
