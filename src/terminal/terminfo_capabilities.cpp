#include "terminal/terminfo_capabilities.h"

#include <unistd.h>

// Last: it defines a macro for every capability name.
#include <term.h>

namespace ostov::terminal {
namespace {

bool hasString(const char* name) {
    const char* value = ::tigetstr(name);
    return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

}  // namespace

ansi::TerminalCapabilities terminalCapabilities(const std::string& term, int screenFd) {
    ansi::TerminalCapabilities capabilities;
    if (term.empty()) return capabilities;
    int status = 0;
    // Given a status to fill, an unknown entry is told there, not printed.
    if (::setupterm(term.c_str(), screenFd, &status) != 0 || status != 1) return capabilities;
    capabilities.backgroundColourErase = ::tigetflag("bce") > 0;
    capabilities.eraseCharacters = hasString("ech");
    capabilities.scrollRegion = hasString("csr");
    ::del_curterm(cur_term);
    return capabilities;
}

ansi::TerminalCapabilities terminalCapabilities(const std::string& term) {
    return terminalCapabilities(term, STDOUT_FILENO);
}

}  // namespace ostov::terminal
