#include "images/picture_area.h"

#include <algorithm>

#include "graphics/picture.h"

namespace ostov::images {
namespace {

constexpr PixelSize DefaultCell{8, 16};
constexpr uint16_t AspectWidth = 4, AspectHeight = 3;

static_assert(graphics::ModeWidth <= SixelLimit && graphics::ModeHeight <= SixelLimit);
static_assert(graphics::ModeWidth * AspectHeight == graphics::ModeHeight * AspectWidth);

uint16_t clampToPixels(uint32_t pixels) { return static_cast<uint16_t>(std::min<uint32_t>(pixels, UINT16_MAX)); }

uint16_t cellsCovering(uint16_t pixels, uint16_t cellPixels) {
    return static_cast<uint16_t>((uint32_t{pixels} + cellPixels - 1) / cellPixels);
}

PixelSize cellPixels(ansi::TerminalSize size, std::optional<PixelSize> answeredCell, PixelSize windowPixels) {
    if (size.columns > 0 && size.rows > 0) {
        const PixelSize fromWindow{static_cast<uint16_t>(windowPixels.width / size.columns),
                                   static_cast<uint16_t>(windowPixels.height / size.rows)};
        if (fromWindow.width > 0 && fromWindow.height > 0) return fromWindow;
    }
    if (answeredCell && answeredCell->width > 0 && answeredCell->height > 0) return *answeredCell;
    return DefaultCell;
}

}  // namespace

PictureArea pictureArea(ansi::TerminalSize size, std::optional<PixelSize> answeredCell, PixelSize windowPixels) {
    PictureArea area;
    area.cell = cellPixels(size, answeredCell, windowPixels);
    const uint16_t usableRows = size.rows > 0 ? size.rows - 1 : 0;
    area.usable = {clampToPixels(uint32_t{size.columns} * area.cell.width),
                   clampToPixels(uint32_t{usableRows} * area.cell.height)};

    if (area.usable.width >= graphics::ModeWidth && area.usable.height >= graphics::ModeHeight) {
        area.width = graphics::ModeWidth;
        area.height = graphics::ModeHeight;
    } else {
        // A width that is a multiple of 4 gives an exact height.
        const uint32_t widest =
            std::min<uint32_t>(area.usable.width, uint32_t{area.usable.height} * AspectWidth / AspectHeight);
        area.width = static_cast<uint16_t>(widest / AspectWidth * AspectWidth);
        area.height = static_cast<uint16_t>(area.width / AspectWidth * AspectHeight);
    }
    area.columns = cellsCovering(area.width, area.cell.width);
    area.rows = cellsCovering(area.height, area.cell.height);
    return area;
}

}  // namespace ostov::images
