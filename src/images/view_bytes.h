#pragma once

#include <string>

#include "ansi/terminal_capabilities.h"
#include "ansi/terminal_colours.h"
#include "console/program_stop.h"
#include "graphics/drawing.h"
#include "images/picture_area.h"
#include "images/picture_mode.h"

namespace ostov::images {

// The image id that every picture of a run takes: showing the next one
// replaces it, and removing it frees its data.
inline constexpr uint32_t ViewImageId = 6017;

// The bytes that show the drawing at the cursor (the top-left cell) over the
// area, in the given way, the rest of the window black; the cursor's place
// afterwards is not known. Where the capabilities promise that erases fill
// with the current colour, one erase blackens the window. Where they ask for
// text without colours, the symbols and their captions are drawn without
// colours on the terminal's own background; a picture in pixels keeps its
// colours and its black window. At the largest sizes they take a while:
// check is asked before, and every few milliseconds of the work.
std::string viewBytes(const graphics::Drawing& drawing, PictureMode mode, const PictureArea& area,
                      ansi::ColourMode colours, const PictureEnvironment& environment,
                      ansi::TerminalCapabilities capabilities = {}, const StopCheck& check = {});

// The rows below the symbols that their captions take: one for each, at
// least one.
uint16_t symbolsTextRows(const graphics::Drawing& drawing);

// What removes a picture shown this way, besides clearing the screen.
std::string viewRemovalBytes(PictureMode mode);

}  // namespace ostov::images
