/*
 * Decides how pictures are shown on this terminal and how much room they get. The environment is
 * gathered into a PictureEnvironment and judged first; the terminal's own answer counts only where
 * the environment leaves the mode open. Independently of the mode, pictureArea settles the size of
 * a cell, then fits the picture into the cells and counts those it covers. Nothing is remembered
 * between calls.
 */
#include "platform/picture_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "graphics/picture.h"

namespace ostov::platform {
namespace {

// Unset and empty variables both become an empty string; a std::string must not be built from
// nullptr.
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

constexpr PixelSize DefaultCell{8, 16};
constexpr uint16_t AspectWidth = 4, AspectHeight = 3;

// The full mode is exactly 4:3, so the full-size and the shrunken picture have the same shape.
static_assert(graphics::ModeWidth <= SixelLimit && graphics::ModeHeight <= SixelLimit);
static_assert(graphics::ModeWidth * AspectHeight == graphics::ModeHeight * AspectWidth);

// Saturates instead of wrapping: 9000 columns of 8 pixels are 72000, which become 65535 and not
// 6464.
uint16_t clampToPixels(uint32_t pixels) { return static_cast<uint16_t>(std::min<uint32_t>(pixels, UINT16_MAX)); }

// Rounds up, so a partly covered cell counts: 366 pixels over cells of 16 give 381 / 16 = 23. The
// cell size must not be 0.
uint16_t cellsCovering(uint16_t pixels, uint16_t cellPixels) {
    return static_cast<uint16_t>((uint32_t{pixels} + cellPixels - 1) / cellPixels);
}

PixelSize cellPixels(TerminalSize size, std::optional<PixelSize> answeredCell, PixelSize windowPixels) {
    if (size.columns > 0 && size.rows > 0) {
        const PixelSize fromWindow{static_cast<uint16_t>(windowPixels.width / size.columns),
                                   static_cast<uint16_t>(windowPixels.height / size.rows)};
        // An unknown window size of 0, or one smaller than its cell count, divides to 0 and falls
        // through to the next source.
        if (fromWindow.width > 0 && fromWindow.height > 0) return fromWindow;
    }
    // An answer with a zero side is passed over, so the cell returned has both sides above 0, as
    // cellsCovering needs for its division.
    if (answeredCell && answeredCell->width > 0 && answeredCell->height > 0) return *answeredCell;
    return DefaultCell;
}

}  // namespace

PictureEnvironment pictureEnvironment(const EnvironmentLookup& lookup, bool inputIsTerminal, bool outputIsTerminal) {
    PictureEnvironment environment;
    environment.term = valueOf(lookup, "TERM");
    environment.termProgram = valueOf(lookup, "TERM_PROGRAM");
    environment.lcTerminal = valueOf(lookup, "LC_TERMINAL");
    // Being set is what counts here, even with an empty value.
    environment.tmux = lookup("TMUX") != nullptr;
    environment.kittyWindow = lookup("KITTY_WINDOW_ID") != nullptr;
    environment.inputIsTerminal = inputIsTerminal;
    environment.outputIsTerminal = outputIsTerminal;
    return environment;
}

PictureEnvironment currentPictureEnvironment(int inputFd, int outputFd) {
    return pictureEnvironment([](const char* name) { return std::getenv(name); }, ::isatty(inputFd) == 1,
                              ::isatty(outputFd) == 1);
}

std::optional<PictureMode> modeFromEnvironment(const PictureEnvironment& e) {
    // Must come before the terminals known by name: inside tmux the kitty variable may still be
    // set, and would otherwise choose images.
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

PictureMode choosePictureMode(const PictureEnvironment& environment, std::optional<TerminalReport> deviceAttributes) {
    if (const auto mode = modeFromEnvironment(environment)) return *mode;
    const bool saysSixel =
        deviceAttributes && deviceAttributes->kind == TerminalReport::Kind::DeviceAttributes && deviceAttributes->sixel;
    if (shouldQuery(environment) && saysSixel) return PictureMode::Sixel;
    return PictureMode::Symbols;
}

// The two levels of optional differ: an empty outer one means unknown text, while a filled outer
// one holding an empty inner one means "auto". Callers have to test the outer one first.
std::optional<GraphicsOverride> parseGraphicsMode(std::string_view text) {
    for (const NamedMode& named : GraphicsModes) {
        if (named.name == text) return named.mode;
    }
    return std::nullopt;
}

PictureArea pictureArea(TerminalSize size, std::optional<PixelSize> answeredCell, PixelSize windowPixels) {
    PictureArea area;
    area.cell = cellPixels(size, answeredCell, windowPixels);
    // Without the test, 0 rows would wrap to 65535 usable rows.
    const uint16_t usableRows = size.rows > 0 ? size.rows - 1 : 0;
    area.usable = {clampToPixels(uint32_t{size.columns} * area.cell.width),
                   clampToPixels(uint32_t{usableRows} * area.cell.height)};

    // A larger room does not enlarge the picture; both sides must fit, or it is scaled down.
    if (area.usable.width >= graphics::ModeWidth && area.usable.height >= graphics::ModeHeight) {
        area.width = graphics::ModeWidth;
        area.height = graphics::ModeHeight;
    } else {
        // A width that is a multiple of 4 gives an exact height.
        const uint32_t widest =
            std::min<uint32_t>(area.usable.width, uint32_t{area.usable.height} * AspectWidth / AspectHeight);
        // With 80 x 24 cells of 8 x 16 the room is 640 x 368: the height allows 368 * 4 / 3 = 490,
        // cut to a width of 488 and a height of 366, which cover 61 x 23 cells.
        area.width = static_cast<uint16_t>(widest / AspectWidth * AspectWidth);
        area.height = static_cast<uint16_t>(area.width / AspectWidth * AspectHeight);
    }
    area.columns = cellsCovering(area.width, area.cell.width);
    area.rows = cellsCovering(area.height, area.cell.height);
    return area;
}

}  // namespace ostov::platform
