#pragma once

#include <string>

#include "ansi/terminal_capabilities.h"

namespace ostov::terminal {

// What the terminfo entry of this TERM says; nothing for an unknown or empty
// TERM.
ansi::TerminalCapabilities terminalCapabilities(const std::string& term);

}  // namespace ostov::terminal
