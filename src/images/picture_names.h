#pragma once

#include <cstdint>
#include <string>

#include "graphics/drawing.h"

namespace ostov::images {

// The names of a run's saved pictures, without their extension, in the
// order shown: picture-N, N counting from 1; a step K of a growth
// picture-N-step-K, N the number of the tree's picture that follows its
// steps (they are saved before it).
class PictureNames {
public:
    std::string next(const graphics::Drawing& drawing);

private:
    uint32_t saved_ = 0;
};

}  // namespace ostov::images
