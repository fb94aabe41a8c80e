#include "images/symbols_render.h"

#include <array>
#include <optional>

#include "ansi/escape_sequences.h"
#include "console/palette.h"
#include "console/utf8.h"

namespace ostov::images {
namespace {

namespace sgr = ansi::sequence::sgr;

// Bright backgrounds, which the text screen's attribute byte cannot hold
// (its bit 7 blinks) but a label on a white disc needs.
constexpr uint8_t BrightBackground = 100;

// The ANSI colour number of palette entries 0-7 (ANSI orders red before blue).
constexpr std::array<uint8_t, 8> AnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

enum class Layer : uint8_t { Foreground, Background };

void addColour(ansi::sequence::GraphicRendition& rendition, ansi::ColourMode mode, Layer layer, uint8_t colour) {
    const bool front = layer == Layer::Foreground;
    if (mode == ansi::ColourMode::TrueColour) {
        const Rgb rgb = VgaPalette[colour & 0x0F];
        rendition.add(front ? sgr::ExtendedForeground : sgr::ExtendedBackground);
        rendition.add(sgr::DirectColour);
        rendition.add(rgb.red);
        rendition.add(rgb.green);
        rendition.add(rgb.blue);
        return;
    }
    const bool bright = (colour & 0x08) != 0;
    const uint8_t base =
        front ? (bright ? sgr::BrightForeground : sgr::Foreground) : (bright ? BrightBackground : sgr::Background);
    rendition.add(base + AnsiColour[colour & 0x07]);
}

}  // namespace

std::string renderSymbols(const std::vector<SymbolCell>& cells, uint16_t columns, uint16_t rows,
                          ansi::ColourMode mode) {
    std::string out;
    if (columns == 0 || rows == 0 || cells.size() < static_cast<size_t>(columns) * rows) return out;
    // The colours the terminal has, once sent. A blank shows no foreground
    // and a full block no background, so neither is sent for them.
    std::optional<uint8_t> foreground;
    std::optional<uint8_t> background;
    bool resetSent = false;
    for (uint16_t row = 0; row < rows; ++row) {
        ansi::sequence::appendCursorTo(out, 1, row + 1);
        for (uint16_t column = 0; column < columns; ++column) {
            const SymbolCell& cell = cells[static_cast<size_t>(row) * columns + column];
            ansi::sequence::GraphicRendition rendition;
            if (!resetSent) {
                rendition.add(sgr::Reset);  // whatever the terminal had before, bold or underline included
                resetSent = true;
            }
            if (cell.glyph != symbol::Blank && foreground != cell.foreground) {
                addColour(rendition, mode, Layer::Foreground, cell.foreground);
                foreground = cell.foreground;
            }
            if (cell.glyph != symbol::FullBlock && background != cell.background) {
                addColour(rendition, mode, Layer::Background, cell.background);
                background = cell.background;
            }
            rendition.appendTo(out);
            char utf8[4];
            out.append(utf8, putUtf8(cell.glyph, utf8));
        }
    }
    out += ansi::sequence::ResetAttributes;
    return out;
}

}  // namespace ostov::images
