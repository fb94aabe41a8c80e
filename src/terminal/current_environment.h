#pragma once

#include "images/picture_mode.h"

namespace ostov::terminal {

// This process's environment, and whether these descriptors are terminals.
images::PictureEnvironment currentPictureEnvironment(int inputFd, int outputFd);

}  // namespace ostov::terminal
