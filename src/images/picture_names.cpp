/*
 * Names saved pictures from a counter that only drawings at growth step 0 advance.
 */
#include "images/picture_names.h"

namespace ostov::images {

std::string PictureNames::next(const graphics::Drawing& drawing) {
    // After picture-1, step 2 gives picture-2-step-2, then the tree picture-2.
    const std::string number = std::to_string(drawing.growthStep == 0 ? ++saved_ : saved_ + 1);
    std::string name = "picture-" + number;
    if (drawing.growthStep != 0) name += "-step-" + std::to_string(drawing.growthStep);
    return name;
}

}  // namespace ostov::images
