/*
 * Turns a picture into the bytes that show it in the chosen mode, and gives the bytes that take it
 * away again. The pixel modes go through imageFor and then an encoder, while symbols are plotted
 * straight from the picture into cells. The area must have been made for the same mode: one made
 * for symbols has no pixel size, and encodePng throws on that.
 */
#include "images/picture_view.h"

#include "graphics/canvas.h"
#include "images/indexed_image.h"
#include "images/iterm_image.h"
#include "images/kitty_image.h"
#include "images/png_image.h"
#include "images/sixel_encoder.h"
#include "images/symbols_render.h"
#include "images/symbols_view.h"

namespace ostov::images {
namespace {

// The picture at the area's pixel size: its own pixels at 640 x 480, drawn
// anew from its calls at any smaller size, never shrunk.
IndexedImage imageFor(const graphics::Picture& picture, const PictureArea& area) {
    if (area.width == graphics::ModeWidth && area.height == graphics::ModeHeight) return fullSizeImage(picture);
    // The pixels start as index 0, and replay then draws over them.
    IndexedImage image{area.width, area.height, std::vector<uint8_t>(std::size_t{area.width} * area.height),
                       picture.shownPalette()};
    graphics::replay(picture, graphics::Canvas{image.pixels, image.width, image.height});
    return image;
}

}  // namespace

std::string pictureBytes(const graphics::Picture& picture, PictureMode mode, const PictureArea& area,
                         ansi::ColourMode colours, const PictureEnvironment& environment) {
    switch (mode) {
        case PictureMode::Kitty: return kittyShowImage(encodePng(imageFor(picture, area)), PictureImageId);
        case PictureMode::Iterm: return itermShowImage(encodePng(imageFor(picture, area)), area.columns, area.rows);
        case PictureMode::Sixel: return encodeSixel(imageFor(picture, area));
        case PictureMode::Symbols: {
            // The Linux console's font holds at most 512 glyphs, so braille cannot be counted on
            // there.
            const SymbolSet set = environment.term == "linux" ? SymbolSet::Blocks : SymbolSet::Braille;
            return renderSymbols(plotSymbols(picture, area.columns, area.rows, set), area.columns, area.rows, colours);
        }
        case PictureMode::None: break;
    }
    return {};
}

std::string pictureRemovalBytes(PictureMode mode) {
    // The id must be the one pictureBytes sent the image with; other modes get an empty string.
    if (mode == PictureMode::Kitty) return kittyDeleteImage(PictureImageId);
    return {};
}

}  // namespace ostov::images
