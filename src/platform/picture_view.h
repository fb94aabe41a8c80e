#pragma once

#include <string>

#include "graphics/picture.h"
#include "platform/picture_support.h"
#include "platform/terminal_colours.h"

namespace ostov::platform {

// The image id that every picture of a run takes: showing the next one
// replaces it, and removing it frees its data.
inline constexpr uint32_t PictureImageId = 6017;

// The bytes that show the picture at the cursor (the top-left cell) over the
// area, in the given way; the cursor's place afterwards is not known.
std::string pictureBytes(const graphics::Picture& picture, PictureMode mode, const PictureArea& area,
                         ColourMode colours, const PictureEnvironment& environment);

// What removes a picture shown this way, besides clearing the screen.
std::string pictureRemovalBytes(PictureMode mode);

}  // namespace ostov::platform
