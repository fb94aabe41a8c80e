#include "images/view_bytes.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ansi/escape_sequences.h"
#include "console/cp866.h"
#include "console/utf8.h"
#include "images/indexed_image.h"
#include "images/iterm_image.h"
#include "images/kitty_image.h"
#include "images/png_image.h"
#include "images/sixel_encoder.h"
#include "images/symbols_render.h"
#include "images/symbols_view.h"
#include "images/working_strip.h"

namespace ostov::images {
namespace {

// The drawing at the area's pixel size, drawn anew from its calls, never
// shrunk; check asked while it is drawn and once it is.
IndexedImage imageFor(const graphics::Drawing& drawing, const PictureArea& area, const StopCheck& check) {
    IndexedImage image = replayedImage(drawing, area.width, area.height, check);
    if (check) check();
    return image;
}

// White on black: the rest of the window, and the captions in the symbols view.
constexpr uint8_t WhiteOnBlack = 0x0F;

// Spaces blacken no more cells than the largest symbols picture and its
// caption row take, so that a window of absurd size costs no more.
constexpr uint16_t LargestSpacedColumns = LargestSymbolsRows * 8 / 3;
constexpr uint16_t LargestSpacedRows = LargestSymbolsRows + 1;

// The cells the picture covers whole from the top-left, which need no
// blackening: an image at its own pixel size covers its whole cells, and
// the cells of its last column and row only in part; iTerm2's image is
// stretched over its cells, and the symbols fill theirs.
struct CoveredCells {
    uint16_t columns = 0;
    uint16_t rows = 0;
};

CoveredCells coveredCells(PictureMode mode, const PictureArea& area) {
    switch (mode) {
        case PictureMode::Kitty:
        case PictureMode::Sixel:
            if (area.cell.width == 0 || area.cell.height == 0) return {};
            return {static_cast<uint16_t>(area.width / area.cell.width),
                    static_cast<uint16_t>(area.height / area.cell.height)};
        case PictureMode::Iterm:
        case PictureMode::Symbols: return {area.columns, area.rows};
        case PictureMode::None: break;
    }
    return {};
}

// Every cell of the window black, whatever the terminal's own background,
// so that the picture has no frame of another colour; the cursor home after.
// One erase where erases take the colour; else spaces over the cells that
// the picture does not cover (at 200 x 60 a quarter of the window).
// Symbols without colours stand on the terminal's own background instead.
void appendBlackWindow(std::string& out, const PictureArea& area, ansi::ColourMode colours,
                       ansi::TerminalCapabilities capabilities, PictureMode mode) {
    if (area.windowColumns == 0 || area.windowRows == 0) return;
    if (mode == PictureMode::Symbols && capabilities.textColours == ansi::TextColours::None) {
        out += ansi::sequence::ResetClearHome;
        return;
    }
    ansi::appendAttributeChange(out, colours, std::nullopt, WhiteOnBlack);
    if (capabilities.backgroundColourErase) {
        out += ansi::sequence::ClearScreen;
    } else {
        const uint16_t columns = std::min(area.windowColumns, LargestSpacedColumns);
        const uint16_t rows = std::min(area.windowRows, LargestSpacedRows);
        const CoveredCells covered = coveredCells(mode, area);
        for (uint16_t row = 1; row <= rows; ++row) {
            const uint16_t first = row <= covered.rows ? covered.columns + 1 : 1;
            if (first > columns) continue;
            ansi::sequence::appendCursorTo(out, first, row);
            out.append(columns - first + 1, ' ');
        }
    }
    out += ansi::sequence::CursorHome;
}

// The symbols view's captions as text on the rows below its cells, in the
// picture's order (why, then the step), each centred and cut to the window's
// width.
void appendCaptionRows(std::string& out, const graphics::Drawing& drawing, const PictureArea& area,
                       ansi::ColourMode colours, ansi::TextColours textColours) {
    if (area.windowColumns == 0) return;
    auto row = static_cast<uint16_t>(area.rows + 1);
    for (const graphics::Caption& caption : drawing.captions) {
        if (caption.textLength == 0) continue;
        if (row > area.windowRows) return;
        std::u32string text;
        for (uint8_t i = 0; i < caption.textLength; ++i) text += cp866ToUnicode(static_cast<uint8_t>(caption.text[i]));
        if (text.size() > area.windowColumns) text.resize(area.windowColumns);
        const auto column = static_cast<uint16_t>((area.windowColumns - text.size()) / 2 + 1);
        ansi::sequence::appendCursorTo(out, column, row++);
        if (textColours == ansi::TextColours::Palette)
            ansi::appendAttributeChange(out, colours, std::nullopt, WhiteOnBlack);
        for (const char32_t ch : text) {
            char utf8[4];
            out.append(utf8, putUtf8(ch, utf8));
        }
        out += ansi::sequence::ResetAttributes;
    }
}

}  // namespace

std::string viewBytes(const graphics::Drawing& drawing, PictureMode mode, const PictureArea& area,
                      ansi::ColourMode colours, const PictureEnvironment& environment,
                      ansi::TerminalCapabilities capabilities, const StopCheck& check) {
    std::string out;
    if (mode == PictureMode::None) return out;
    if (check) check();
    appendBlackWindow(out, area, colours, capabilities, mode);
    switch (mode) {
        case PictureMode::Kitty:
            out += kittyShowImage(encodePng(imageFor(drawing, area, check), PngUse::View, check), ViewImageId);
            break;
        case PictureMode::Iterm:
            out +=
                itermShowImage(encodePng(imageFor(drawing, area, check), PngUse::View, check), area.columns, area.rows);
            break;
        case PictureMode::Sixel: out += encodeSixel(imageFor(drawing, area, check)); break;
        case PictureMode::Symbols: {
            const SymbolSet set = environment.term == "linux" ? SymbolSet::Blocks : SymbolSet::Braille;
            out += renderSymbols(plotSymbols(drawing, area.columns, area.rows, set), area.columns, area.rows, colours,
                                 capabilities.textColours);
            appendCaptionRows(out, drawing, area, colours, capabilities.textColours);
            break;
        }
        case PictureMode::None: break;
    }
    out += workingStripBytes(drawing.working, area, colours);
    return out;
}

uint16_t symbolsTextRows(const graphics::Drawing& drawing) {
    uint16_t rows = 0;
    for (const graphics::Caption& caption : drawing.captions) rows += caption.textLength > 0 ? 1 : 0;
    return std::max<uint16_t>(rows, 1);
}

std::string viewRemovalBytes(PictureMode mode) {
    if (mode == PictureMode::Kitty) return kittyDeleteImage(ViewImageId);
    return {};
}

}  // namespace ostov::images
