#pragma once

#include <string_view>

namespace ostov::images {

// The images' texts: why an encoder gave no image (an EncodeError), told
// after the name of the picture file not saved.
inline constexpr std::string_view PixelsNotWidthByHeight = "в изображении не ширина x высота точек";
inline constexpr std::string_view NoPixels = "в изображении нет ни одной точки";
inline constexpr std::string_view NotCompressed = "изображение не удалось сжать";

}  // namespace ostov::images
