/*
 * Works out where a picture fits in the terminal window, in pixels or in text cells. viewArea
 * picks the path by mode: symbols are sized from cells alone, while the other modes settle the
 * pixels of one cell first and then fit a 4:3 picture into the room left. Areas that come out too
 * small end as zeros rather than errors.
 */
#include "images/picture_area.h"

#include <algorithm>

#include "graphics/drawing.h"
#include "graphics/view_scale.h"

namespace ostov::images {
namespace {

constexpr PixelSize DefaultCell{8, 16};
constexpr uint16_t AspectWidth = 4, AspectHeight = 3;

// A whole k can give exactly the mode's size only if the mode is 4:3 itself; imageFor in
// picture_view.cpp compares against that size.
static_assert(graphics::ModeWidth * AspectHeight == graphics::ModeHeight * AspectWidth);

uint16_t clampToPixels(uint32_t pixels) { return static_cast<uint16_t>(std::min<uint32_t>(pixels, UINT16_MAX)); }

uint16_t cellsCovering(uint16_t pixels, uint16_t cellPixels) {
    // Rounds up, so a partly covered cell counts: 932 pixels over cells of 8 give 117. cellPixels
    // must not be 0.
    return static_cast<uint16_t>((uint32_t{pixels} + cellPixels - 1) / cellPixels);
}

PixelSize cellPixels(ansi::TerminalSize size, std::optional<PixelSize> answeredCell) {
    if (size.columns > 0 && size.rows > 0) {
        const PixelSize fromWindow{static_cast<uint16_t>(size.pixelWidth / size.columns),
                                   static_cast<uint16_t>(size.pixelHeight / size.rows)};
        // Whole division gives 0 when pixels are unreported or fewer than the cells; such a cell
        // would later be a divisor, so the next source is tried.
        if (fromWindow.width > 0 && fromWindow.height > 0) return fromWindow;
    }
    if (answeredCell && answeredCell->width > 0 && answeredCell->height > 0) return *answeredCell;
    return DefaultCell;
}

}  // namespace

PictureArea pixelArea(ansi::TerminalSize size, std::optional<PixelSize> answeredCell, PixelSize limit) {
    PictureArea area;
    area.cell = cellPixels(size, answeredCell);
    // Without the test, 0 rows would wrap round to 65535.
    const uint16_t usableRows = size.rows > 0 ? size.rows - 1 : 0;
    area.usable = {clampToPixels(uint32_t{size.columns} * area.cell.width),
                   clampToPixels(uint32_t{usableRows} * area.cell.height)};

    uint32_t across = std::min<uint32_t>(area.usable.width, LargestPicture.width);
    uint32_t down = std::min<uint32_t>(area.usable.height, LargestPicture.height);
    // A limit with either side 0, such as the default, counts as no limit.
    if (limit.width > 0 && limit.height > 0) {
        across = std::min<uint32_t>(across, limit.width);
        down = std::min<uint32_t>(down, limit.height);
    }
    // The tighter side decides k: 1000 x 700 gives min(250, 233) = 233, so a picture of 932 x 699.
    const uint32_t k = std::min(across / AspectWidth, down / AspectHeight);
    area.width = static_cast<uint16_t>(k * AspectWidth);
    area.height = static_cast<uint16_t>(k * AspectHeight);
    area.columns = cellsCovering(area.width, area.cell.width);
    area.rows = cellsCovering(area.height, area.cell.height);
    area.scale = graphics::lineScale(area.width);
    area.windowColumns = size.columns;
    area.windowRows = size.rows;
    return area;
}

PictureArea symbolsArea(ansi::TerminalSize size, uint16_t textRows) {
    PictureArea area;
    textRows = std::max<uint16_t>(textRows, 1);
    const uint16_t usableRows = size.rows > textRows ? size.rows - textRows : 0;
    // An 80 x 24 window with one text row gives min(23, 30, 768) = 23 rows and then 61 columns.
    // Rounding down both times keeps the columns within the window.
    area.rows = static_cast<uint16_t>(
        std::min<uint32_t>({usableRows, uint32_t{size.columns} * AspectHeight / 8, LargestSymbolsRows}));
    area.columns = static_cast<uint16_t>(uint32_t{area.rows} * 8 / AspectHeight);
    area.windowColumns = size.columns;
    area.windowRows = size.rows;
    return area;
}

PictureArea viewArea(PictureMode mode, const PictureWindow& window, uint16_t textRows) {
    switch (mode) {
        case PictureMode::Symbols: return symbolsArea(window.size, textRows);
        case PictureMode::Sixel: return pixelArea(window.size, window.answeredCell, window.sixelLimit);
        case PictureMode::Kitty:
        case PictureMode::Iterm:
        case PictureMode::None: break;
    }
    return pixelArea(window.size, window.answeredCell);
}

}  // namespace ostov::images
