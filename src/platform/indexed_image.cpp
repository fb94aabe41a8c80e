/*
 * Copies a picture's pixels, with the palette it shows, into a full-size image that owns its
 * pixels.
 */
#include "platform/indexed_image.h"

namespace ostov::platform {

IndexedImage fullSizeImage(const graphics::Picture& picture) {
    return IndexedImage{graphics::ModeWidth, graphics::ModeHeight,
                        std::vector<uint8_t>(picture.pixels.begin(), picture.pixels.end()), picture.shownPalette()};
}

}  // namespace ostov::platform
