/*
 * Chooses how pictures are shown in a terminal, from its environment variables and its answers to
 * queries. pictureEnvironment gathers the variables once, shouldQuery tells whether asking makes
 * sense, and choosePictureMode then decides, going by the variables alone when it does not.
 * Symbols are the fallback throughout.
 */
#include "images/picture_mode.h"

#include <algorithm>

namespace ostov::images {
namespace {

// A variable that is not set reads as empty, which matches none of the names compared below.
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

bool isIterm(const PictureEnvironment& e) { return e.termProgram == "iTerm.app" || e.lcTerminal == "iTerm2"; }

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
    // For these two it is being set that counts, so even an empty value is a yes.
    environment.tmux = lookup("TMUX") != nullptr;
    environment.kittyWindow = lookup("KITTY_WINDOW_ID") != nullptr;
    environment.inputIsTerminal = inputIsTerminal;
    environment.outputIsTerminal = outputIsTerminal;
    return environment;
}

std::optional<PictureMode> modeFromEnvironment(const PictureEnvironment& e) {
    // Tested first, because a multiplexer can pass on the variables of the terminal around it,
    // such as KITTY_WINDOW_ID, which would otherwise win here.
    if (imagesCannotPass(e)) return PictureMode::Symbols;
    if (e.term == "xterm-kitty" || e.term == "xterm-ghostty" || e.kittyWindow) return PictureMode::Kitty;
    if (isIterm(e) || e.termProgram == "WezTerm") return PictureMode::Iterm;
    if (startsWith(e.term, "foot") || startsWith(e.term, "mlterm") || startsWith(e.term, "contour")) {
        return PictureMode::Sixel;
    }
    // Empty means that the variables do not settle it, which is not the same as Symbols.
    return std::nullopt;
}

bool shouldQuery(const PictureEnvironment& e) {
    return e.inputIsTerminal && e.outputIsTerminal && !imagesCannotPass(e);
}

PictureMode choosePictureMode(const PictureEnvironment& environment, const PictureAnswers& answers) {
    // With input redirected but output on a terminal, no answer can be read, yet the variables may
    // still name an image mode.
    if (!shouldQuery(environment)) return modeFromEnvironment(environment).value_or(PictureMode::Symbols);
    using Kind = ansi::TerminalReport::Kind;
    const auto& kitty = answers.kittyGraphics;
    if (kitty && kitty->kind == Kind::KittyGraphics && kitty->kittyImages) return PictureMode::Kitty;
    // Asked before the sixel attribute, so a terminal that is known by name and also reports
    // sixels gets Iterm.
    if (isIterm(environment)) return PictureMode::Iterm;
    const auto& attributes = answers.deviceAttributes;
    if (attributes && attributes->kind == Kind::DeviceAttributes && attributes->sixel) return PictureMode::Sixel;
    return PictureMode::Symbols;
}

// The two levels of optional differ: an unknown word gives an empty result, while "auto" gives a
// result that holds an empty override. The match is exact, so "Kitty" is unknown.
std::optional<GraphicsOverride> parseGraphicsMode(std::string_view text) {
    for (const NamedMode& named : GraphicsModes) {
        if (named.name == text) return named.mode;
    }
    return std::nullopt;
}

}  // namespace ostov::images
