#include "images/picture_mode.h"

#include <algorithm>

namespace ostov::images {
namespace {

std::string valueOf(const EnvironmentLookup& lookup, const char* name) {
    const char* value = lookup(name);
    return value != nullptr ? value : "";
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Images sent through these never reach the screen, or come out garbled.
bool imagesCannotPass(const PictureEnvironment& e) {
    return e.tmux || startsWith(e.term, "screen") || startsWith(e.term, "tmux") || e.term == "linux" ||
           !e.outputIsTerminal;
}

struct NamedMode {
    std::string_view name;
    GraphicsOverride mode;
};

constexpr NamedMode GraphicsModes[] = {
    {"auto", std::nullopt},        {"kitty", PictureMode::Kitty},     {"iterm", PictureMode::Iterm},
    {"sixel", PictureMode::Sixel}, {"symbols", PictureMode::Symbols}, {"none", PictureMode::None},
};

}  // namespace

PictureEnvironment pictureEnvironment(const EnvironmentLookup& lookup, bool inputIsTerminal, bool outputIsTerminal) {
    PictureEnvironment environment;
    environment.term = valueOf(lookup, "TERM");
    environment.termProgram = valueOf(lookup, "TERM_PROGRAM");
    environment.lcTerminal = valueOf(lookup, "LC_TERMINAL");
    environment.tmux = lookup("TMUX") != nullptr;
    environment.kittyWindow = lookup("KITTY_WINDOW_ID") != nullptr;
    environment.inputIsTerminal = inputIsTerminal;
    environment.outputIsTerminal = outputIsTerminal;
    return environment;
}

std::optional<PictureMode> modeFromEnvironment(const PictureEnvironment& e) {
    if (imagesCannotPass(e)) return PictureMode::Symbols;
    if (e.term == "xterm-kitty" || e.term == "xterm-ghostty" || e.kittyWindow) return PictureMode::Kitty;
    if (e.termProgram == "iTerm.app" || e.termProgram == "WezTerm" || e.lcTerminal == "iTerm2") {
        return PictureMode::Iterm;
    }
    if (startsWith(e.term, "foot") || startsWith(e.term, "mlterm") || startsWith(e.term, "contour")) {
        return PictureMode::Sixel;
    }
    return std::nullopt;
}

bool shouldQuery(const PictureEnvironment& e) { return e.inputIsTerminal && e.outputIsTerminal; }

PictureMode choosePictureMode(const PictureEnvironment& environment,
                              std::optional<ansi::TerminalReport> deviceAttributes) {
    if (const auto mode = modeFromEnvironment(environment)) return *mode;
    const bool saysSixel = deviceAttributes && deviceAttributes->kind == ansi::TerminalReport::Kind::DeviceAttributes &&
                           deviceAttributes->sixel;
    if (shouldQuery(environment) && saysSixel) return PictureMode::Sixel;
    return PictureMode::Symbols;
}

std::optional<GraphicsOverride> parseGraphicsMode(std::string_view text) {
    for (const NamedMode& named : GraphicsModes) {
        if (named.name == text) return named.mode;
    }
    return std::nullopt;
}

}  // namespace ostov::images
