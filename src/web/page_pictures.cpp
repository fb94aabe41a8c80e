/*
 * Renders a drawing as SVG and as pixels, and hands both to the page under one name.
 */
#include "web/page_pictures.h"

#include "images/indexed_image.h"
#include "images/svg_image.h"
#include "web/page_calls.h"

namespace ostov::web {

void PagePictures::save(const graphics::Drawing& drawing) {
    page::keepPicture(names_.next(drawing), images::encodeSvg(drawing),
                      images::replayedImage(drawing, graphics::ModeWidth, graphics::ModeHeight));
}

}  // namespace ostov::web
