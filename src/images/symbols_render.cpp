/*
 * Turns a grid of cells into one string of terminal output, row by row. It remembers the last
 * foreground and background sent and compares each cell with them, so a run of equal cells costs
 * only its characters.
 */
#include "images/symbols_render.h"

#include <optional>

#include "ansi/escape_sequences.h"
#include "console/utf8.h"

namespace ostov::images {
namespace {

namespace sgr = ansi::sequence::sgr;

}  // namespace

std::string renderSymbols(const std::vector<SymbolCell>& cells, uint16_t columns, uint16_t rows, ansi::ColourMode mode,
                          ansi::TextColours colours) {
    const bool coloured = colours == ansi::TextColours::Palette;
    std::string out;
    // Too few cells for the grid give an empty string, without even the reset.
    if (columns == 0 || rows == 0 || cells.size() < static_cast<size_t>(columns) * rows) return out;
    // The colours the terminal has, once sent. A blank shows no foreground
    // and a full block no background, so neither is sent for them.
    std::optional<uint8_t> foreground;
    // Empty until a colour is sent, and so unequal to every colour: the first cell that shows one
    // sends it, 0 included.
    std::optional<uint8_t> background;
    bool resetSent = false;
    for (uint16_t row = 0; row < rows; ++row) {
        ansi::sequence::appendCursorTo(out, 1, row + 1);
        for (uint16_t column = 0; column < columns; ++column) {
            const SymbolCell& cell = cells[static_cast<size_t>(row) * columns + column];
            ansi::sequence::GraphicRendition rendition;
            // The reset goes ahead of the first cell's colours, since after them it would undo
            // them.
            if (!resetSent) {
                rendition.add(sgr::Reset);  // whatever the terminal had before, bold or underline included
                resetSent = true;
            }
            if (coloured && cell.glyph != symbol::Blank && foreground != cell.foreground) {
                ansi::addColour(rendition, mode, ansi::ColourLayer::Foreground, cell.foreground);
                foreground = cell.foreground;
            }
            // A skipped colour isn't remembered either: after background 1, a full block with
            // background 4 and then a blank with 1 send no background.
            if (coloured && cell.glyph != symbol::FullBlock && background != cell.background) {
                ansi::addColour(rendition, mode, ansi::ColourLayer::Background, cell.background);
                background = cell.background;
            }
            rendition.appendTo(out);
            // A code point takes at most four bytes in UTF-8.
            char utf8[4];
            out.append(utf8, putUtf8(cell.glyph, utf8));
        }
    }
    out += ansi::sequence::ResetAttributes;
    return out;
}

}  // namespace ostov::images
