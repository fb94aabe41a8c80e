#pragma once

#include "console/text.h"

namespace ostov::images {

// The images' texts: why an encoder gave no image (an EncodeError), told
// after the name of the picture file not saved.
inline constexpr Text PixelsNotWidthByHeight = "в изображении не ширина x высота точек";
inline constexpr Text NoPixels = "в изображении нет ни одной точки";
inline constexpr Text NotCompressed = "изображение не удалось сжать";

}  // namespace ostov::images
