/*
 * Copies a picture's pixels and shown palette into an image that no longer depends on the picture.
 */
#include "images/indexed_image.h"

namespace ostov::images {

IndexedImage fullSizeImage(const graphics::Picture& picture) {
    return IndexedImage{graphics::ModeWidth, graphics::ModeHeight,
                        std::vector<uint8_t>(picture.pixels.begin(), picture.pixels.end()), picture.shownPalette()};
}

}  // namespace ostov::images
