#include "terminal/current_environment.h"

#include <unistd.h>

#include <cstdlib>

#include "ansi/terminal_colours.h"

namespace ostov::terminal {

images::PictureEnvironment currentPictureEnvironment(int inputFd, int outputFd) {
    return images::pictureEnvironment([](const char* name) { return std::getenv(name); }, ::isatty(inputFd) == 1,
                                      ::isatty(outputFd) == 1);
}

ansi::TextColours currentTextColours() { return ansi::textColoursFor(std::getenv("NO_COLOR")); }

}  // namespace ostov::terminal
