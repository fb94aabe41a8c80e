#pragma once

#include <string>

#include "graphics/drawing.h"

namespace ostov::images {

// The drawing's calls replayed as an SVG file in the mode's 640 x 480
// coordinates (a viewBox, so that it scales to any size): the background,
// lines, discs, and the 8 x 8 font's glyphs as paths of squares (no font
// needed), in the palette's colours as shown, placed as the replay at
// 640 x 480 places them. Edges are left crisp, so that at 640 x 480 the
// rendering has the pixels of the PNG, the dashes of a dashed line too.
std::string encodeSvg(const graphics::Drawing& drawing);

}  // namespace ostov::images
