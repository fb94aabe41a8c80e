#pragma once

#include "ansi/terminal_capabilities.h"
#include "console/language.h"
#include "images/picture_mode.h"

namespace ostov::terminal {

// This process's environment, and whether these descriptors are terminals.
images::PictureEnvironment currentPictureEnvironment(int inputFd, int outputFd);

// The locale's variables of this process's environment, which choose the language.
LocaleVariables currentLocaleVariables();

// The colours of this process's text: none where NO_COLOR is set and not empty.
ansi::TextColours currentTextColours();

}  // namespace ostov::terminal
