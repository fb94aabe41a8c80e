/*
 * Reads the environment variables and terminal state afresh on each call and passes them to the
 * picture, language and colour code.
 */
#include "terminal/current_environment.h"

#include <unistd.h>

#include <cstdlib>

#include "ansi/terminal_colours.h"

namespace ostov::terminal {

images::PictureEnvironment currentPictureEnvironment(int inputFd, int outputFd) {
    // A closed or invalid descriptor makes isatty return 0, so it counts as no terminal.
    return images::pictureEnvironment([](const char* name) { return std::getenv(name); }, ::isatty(inputFd) == 1,
                                      ::isatty(outputFd) == 1);
}

LocaleVariables currentLocaleVariables() {
    auto value = [](const char* name) -> std::optional<std::string_view> {
        const char* set = std::getenv(name);
        // Unset gives nullopt, while a variable set to nothing gives an empty view; the view
        // points into the environment's own storage, which a later setenv may invalidate.
        if (set == nullptr) return std::nullopt;
        return set;
    };
    return {value("LANGUAGE"), value("LC_ALL"), value("LC_MESSAGES"), value("LANG")};
}

ansi::TextColours currentTextColours() { return ansi::textColoursFor(std::getenv("NO_COLOR")); }

}  // namespace ostov::terminal
