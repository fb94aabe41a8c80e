/*
 * Sets the background before clearing, because clearWindow fills with the current attribute.
 */
#include "console/reset_screen.h"

namespace ostov {

void resetScreen(Console& console) {
    console.setWindow(1, 1, ScreenWidth, ScreenHeight);
    console.setTextBackground(Colour::Black);
    console.clearWindow();
}

}  // namespace ostov
