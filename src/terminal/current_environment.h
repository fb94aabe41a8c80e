#pragma once

#include "ansi/terminal_capabilities.h"
#include "images/picture_mode.h"

namespace ostov::terminal {

// This process's environment, and whether these descriptors are terminals.
images::PictureEnvironment currentPictureEnvironment(int inputFd, int outputFd);

// The colours of this process's text: none where NO_COLOR is set and not empty.
ansi::TextColours currentTextColours();

}  // namespace ostov::terminal
