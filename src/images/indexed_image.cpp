/*
 * Makes an encoder's image by replaying a drawing into a buffer with one byte per pixel.
 */
#include "images/indexed_image.h"

#include <cstddef>

#include "graphics/canvas.h"

namespace ostov::images {

IndexedImage replayedImage(const graphics::Drawing& drawing, uint16_t width, uint16_t height, const StopCheck& check) {
    IndexedImage image{width, height, std::vector<uint8_t>(std::size_t{width} * height), drawing.shownPalette()};
    // The canvas refers to image.pixels, so this fills the image itself.
    graphics::replay(drawing, graphics::Canvas{image.pixels, image.width, image.height}, check);
    return image;
}

}  // namespace ostov::images
