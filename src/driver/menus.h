#pragma once

#include "console/console.h"

namespace ostov {

// The title box and the menus, each in its window of the screen.
void drawTitle(Console& console);
void drawStartMenu(Console& console);
void drawContinueMenu(Console& console);

}  // namespace ostov
