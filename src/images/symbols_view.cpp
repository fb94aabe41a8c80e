#include "images/symbols_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "graphics/canvas.h"
#include "graphics/line_points.h"
#include "images/symbols_labels.h"
#include "images/symbols_legend.h"

namespace ostov::images {
namespace {

using graphics::DrawCall;
using graphics::Drawing;
using graphics::ModeHeight;
using graphics::ModeWidth;

using symbol::Blank;
using symbol::BrailleBase;
using symbol::FullBlock;
using symbol::LowerHalf;
using symbol::UpperHalf;

constexpr uint8_t NoColour = 0xFF;
constexpr uint8_t ColourCount = 16;

// The bit of each braille dot, by its column and row in the cell.
constexpr std::array<std::array<uint8_t, 4>, 2> BrailleDot = {{{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}}};

// How finely each set divides a cell for the lines.
struct Subdivision {
    uint8_t across;
    uint8_t down;
};
constexpr Subdivision BrailleDots = {2, 4};
constexpr Subdivision BlockHalves = {1, 2};

// A grid of colour indices finer than the cells, NoColour where nothing is drawn.
struct SubGrid {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> colours;

    SubGrid(uint32_t w, uint32_t h) : width(w), height(h), colours(static_cast<size_t>(w) * h, NoColour) {}
    uint8_t at(uint32_t x, uint32_t y) const { return colours[static_cast<size_t>(y) * width + x]; }
    uint8_t& at(uint32_t x, uint32_t y) { return colours[static_cast<size_t>(y) * width + x]; }
};

// A dashed line dotted: its dots in every other cell it passes through,
// from the first, none in the cells between; the same both ways, as the
// walk is.
void drawDotted(SubGrid& grid, Subdivision division, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour) {
    graphics::GridPoint cell{-1, -1};
    bool shown = false;
    graphics::LinePoints(x1, y1, x2, y2)
        .visit(static_cast<int32_t>(grid.width), static_cast<int32_t>(grid.height), [&](graphics::GridPoint p) {
            const graphics::GridPoint at{p.x / division.across, p.y / division.down};
            if (at != cell) {
                shown = !shown;
                cell = at;
            }
            if (shown) grid.at(static_cast<uint32_t>(p.x), static_cast<uint32_t>(p.y)) = colour;
        });
}

void drawLines(const Drawing& drawing, SubGrid& grid, Subdivision division) {
    const graphics::Canvas canvas{grid.colours, static_cast<uint16_t>(grid.width), static_cast<uint16_t>(grid.height)};
    for (uint16_t i = 0; i < drawing.callCount; ++i) {
        const DrawCall& call = drawing.calls[i];
        if (call.kind != DrawCall::Kind::Line) continue;
        const int32_t x1 = gridIndex(call.x1, grid.width, ModeWidth), y1 = gridIndex(call.y1, grid.height, ModeHeight);
        const int32_t x2 = gridIndex(call.x2, grid.width, ModeWidth), y2 = gridIndex(call.y2, grid.height, ModeHeight);
        const uint8_t colour = shownColour(drawing, call.colour);
        if (call.dashed || call.dotted) {
            drawDotted(grid, division, x1, y1, x2, y2, colour);
        } else {
            graphics::drawLine(canvas, x1, y1, x2, y2, colour);
        }
    }
}

// Discs on half cells: a half whose centre lies in the disc's ellipse
// stretched onto the half cells (not a disc of whole pixels, so discHolds
// does not apply) takes the fill colour, and a disc too small to cover any
// centre takes its cell.
void drawDiscs(const Drawing& drawing, SubGrid& halves) {
    const double scaleX = static_cast<double>(halves.width) / ModeWidth;
    const double scaleY = static_cast<double>(halves.height) / ModeHeight;
    for (uint16_t i = 0; i < drawing.callCount; ++i) {
        const DrawCall& call = drawing.calls[i];
        if (call.kind != DrawCall::Kind::Disc) continue;
        const uint8_t colour = shownColour(drawing, call.fillColour);
        // A disc of radius r covers 2r + 1 pixels across.
        const double cx = (call.x1 + 0.5) * scaleX;
        const double cy = (call.y1 + 0.5) * scaleY;
        const double rx = (std::abs(call.x2) + 0.5) * scaleX;
        const double ry = (std::abs(call.y2) + 0.5) * scaleY;
        const auto first = [](double low) { return static_cast<int64_t>(std::max(0.0, std::floor(low))); };
        const auto last = [](double high, uint32_t size) {
            return static_cast<int64_t>(std::min(static_cast<double>(size) - 1, std::floor(high)));
        };
        bool covered = false;
        for (int64_t y = first(cy - ry); y <= last(cy + ry, halves.height); ++y) {
            for (int64_t x = first(cx - rx); x <= last(cx + rx, halves.width); ++x) {
                const double dx = (x + 0.5 - cx) / rx;
                const double dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy > 1) continue;
                halves.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) = colour;
                covered = true;
            }
        }
        if (covered || cx < 0 || cy < 0 || cx >= halves.width || cy >= halves.height) continue;
        const auto x = static_cast<uint32_t>(cx);
        const uint32_t top = static_cast<uint32_t>(cy) & ~1u;
        halves.at(x, top) = colour;
        halves.at(x, top + 1) = colour;
    }
}

// A cell split into an upper and a lower half, each a colour or nothing.
SymbolCell halfBlockCell(uint8_t upper, uint8_t lower, uint8_t background) {
    if (upper == NoColour && lower == NoColour) return {Blank, background, background};
    if (upper == lower) return {FullBlock, upper, background};
    if (upper == NoColour) return {LowerHalf, lower, background};
    if (lower == NoColour) return {UpperHalf, upper, background};
    return {UpperHalf, upper, lower};  // two colours meet: both show
}

// The dots of one cell; its colour is the one most of them have.
SymbolCell brailleCell(const SubGrid& dots, uint32_t column, uint32_t row, uint8_t background) {
    std::array<uint8_t, ColourCount> counts{};
    uint8_t bits = 0;
    for (uint32_t dx = 0; dx < BrailleDots.across; ++dx) {
        for (uint32_t dy = 0; dy < BrailleDots.down; ++dy) {
            const uint8_t colour = dots.at(column * BrailleDots.across + dx, row * BrailleDots.down + dy);
            if (colour == NoColour) continue;
            bits |= BrailleDot[dx][dy];
            ++counts[colour];
        }
    }
    if (bits == 0) return {Blank, background, background};
    const auto colour = static_cast<uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    return {BrailleBase + bits, colour, background};
}

}  // namespace

std::vector<SymbolCell> plotSymbols(const Drawing& drawing, uint16_t columns, uint16_t rows, SymbolSet set) {
    const uint8_t background = shownColour(drawing, 0);
    const Subdivision lineDivision = set == SymbolSet::Braille ? BrailleDots : BlockHalves;
    SubGrid lines(static_cast<uint32_t>(columns) * lineDivision.across,
                  static_cast<uint32_t>(rows) * lineDivision.down);
    SubGrid discs(columns, static_cast<uint32_t>(rows) * BlockHalves.down);
    drawLines(drawing, lines, lineDivision);
    drawDiscs(drawing, discs);

    std::vector<SymbolCell> cells(static_cast<size_t>(columns) * rows);
    std::vector<bool> discCells(cells.size(), false);
    for (uint32_t row = 0; row < rows; ++row) {
        for (uint32_t column = 0; column < columns; ++column) {
            SymbolCell& cell = cells[static_cast<size_t>(row) * columns + column];
            const uint8_t discUpper = discs.at(column, 2 * row);
            const uint8_t discLower = discs.at(column, 2 * row + 1);
            if (discUpper != NoColour || discLower != NoColour) {
                cell = halfBlockCell(discUpper, discLower, background);
                discCells[static_cast<size_t>(row) * columns + column] = true;
            } else if (set == SymbolSet::Braille) {
                cell = brailleCell(lines, column, row, background);
            } else {
                cell = halfBlockCell(lines.at(column, 2 * row), lines.at(column, 2 * row + 1), background);
            }
        }
    }
    std::vector<bool> labelled = placeLabels(drawing, columns, rows, cells);
    placeLineLabels(drawing, columns, rows, discCells, labelled, cells);
    placeLegendCells(drawing, columns, rows, cells);
    return cells;
}

}  // namespace ostov::images
