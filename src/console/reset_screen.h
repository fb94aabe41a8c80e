#pragma once

#include "console/console.h"

namespace ostov {

// The whole screen as the active window, black background, cleared.
void resetScreen(Console& console);

}  // namespace ostov
