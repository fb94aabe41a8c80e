#pragma once

#include "graphics/drawing.h"
#include "images/picture_names.h"

namespace ostov::web {

// Every picture shown, kept for the page's downloads under the names that
// --save-pictures gives: its SVG file, and its 640 x 480 pixels for the PNG
// file, which the page's own encoder makes (the same pixels as the PNG of
// --save-pictures, not the same bytes).
class PagePictures {
public:
    void save(const graphics::Drawing& drawing);

private:
    images::PictureNames names_;
};

}  // namespace ostov::web
