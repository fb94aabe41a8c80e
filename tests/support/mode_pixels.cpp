/*
 * Replays the drawing once, on construction, into a buffer of zeros that pixel() then reads.
 */
#include "support/mode_pixels.h"

#include "graphics/canvas.h"

namespace ostov::testing {

ModePixels::ModePixels(const graphics::Drawing& drawing)
    : pixels(std::size_t{graphics::ModeWidth} * graphics::ModeHeight) {
    graphics::replay(drawing, {pixels, graphics::ModeWidth, graphics::ModeHeight});
}

}  // namespace ostov::testing
