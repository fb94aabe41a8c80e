#include "images/symbols_labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "graphics/line_label.h"

namespace ostov::images {
namespace {

using graphics::DrawCall;
using graphics::Drawing;
using graphics::Justify;
using graphics::ModeHeight;
using graphics::ModeWidth;

constexpr double FontSize = 8;  // the 8 x 8 font at size 1, in mode pixels

// How far a text may move to read on its own.
constexpr int32_t MaxShiftColumns = 6;
constexpr int32_t MaxShiftRows = 3;

struct Shift {
    int32_t columns = 0;
    int32_t rows = 0;
};

// Every shift, nearest first as the eye measures it (a cell is about twice
// as high as it is wide), then the same row first, then positive steps
// first: a text turns them outwards, away from the picture's middle, where
// the lines are thickest.
const std::vector<Shift>& shiftsNearestFirst() {
    static const std::vector<Shift> shifts = [] {
        std::vector<Shift> all;
        for (int32_t rows = -MaxShiftRows; rows <= MaxShiftRows; ++rows) {
            for (int32_t columns = -MaxShiftColumns; columns <= MaxShiftColumns; ++columns) {
                all.push_back({columns, rows});
            }
        }
        const auto key = [](Shift s) {
            return std::array<int32_t, 4>{s.columns * s.columns + 4 * s.rows * s.rows, std::abs(s.rows), -s.columns,
                                          -s.rows};
        };
        std::stable_sort(all.begin(), all.end(), [&](Shift a, Shift b) { return key(a) < key(b); });
        return all;
    }();
    return shifts;
}

// The middle of a text along one axis, in mode pixels, placed on its point
// as the picture's own text is.
double textMiddle(int16_t point, Justify justify, double size) {
    switch (justify) {
        case Justify::Start: return point + size / 2;
        case Justify::End: return point - size / 2;
        case Justify::Centre: break;
    }
    return point;
}

// The last disc before call `index` that holds the pixel, if any.
const DrawCall* discUnder(const Drawing& drawing, uint16_t index, int32_t x, int32_t y) {
    for (uint16_t i = index; i-- > 0;) {
        const DrawCall& disc = drawing.calls[i];
        if (disc.kind != DrawCall::Kind::Disc) continue;
        if (graphics::discHolds(disc.x1, disc.y1, std::abs(disc.x2), std::abs(disc.y2), x, y)) return &disc;
    }
    return nullptr;
}

// A larger disc with the same centre drawn before the disc (call `index`): a
// ring round it, too thin for the cells to show.
const DrawCall* ringRound(const Drawing& drawing, uint16_t index) {
    const DrawCall& disc = drawing.calls[index];
    for (uint16_t i = index; i-- > 0;) {
        const DrawCall& ring = drawing.calls[i];
        if (ring.kind == DrawCall::Kind::Disc && ring.x1 == disc.x1 && ring.y1 == disc.y1 &&
            std::abs(ring.x2) > std::abs(disc.x2)) {
            return &ring;
        }
    }
    return nullptr;
}

// Whether cells first..first + length - 1 of a row, and one on either side, are free of `taken`.
bool gapAround(const std::vector<bool>& taken, uint16_t columns, int32_t row, int32_t first, int32_t length) {
    for (int32_t column = std::max(first - 1, 0); column <= std::min<int32_t>(first + length, columns - 1); ++column) {
        if (taken[static_cast<size_t>(row) * columns + column]) return false;
    }
    return true;
}

}  // namespace

int32_t gridIndex(int32_t coordinate, uint32_t count, uint16_t extent) {
    const int64_t numerator = (2 * static_cast<int64_t>(coordinate) + 1) * count;
    const int64_t denominator = 2 * static_cast<int64_t>(extent);
    const int64_t quotient = numerator / denominator;
    return static_cast<int32_t>(numerator % denominator < 0 ? quotient - 1 : quotient);
}

std::vector<bool> placeLabels(const Drawing& drawing, uint16_t columns, uint16_t rows, std::vector<SymbolCell>& cells) {
    std::vector<bool> labelled(cells.size(), false);
    const auto index = [&](int32_t column, int32_t row) { return static_cast<size_t>(row) * columns + column; };

    for (uint16_t i = 0; i < drawing.callCount; ++i) {
        const DrawCall& text = drawing.calls[i];
        if (text.kind != DrawCall::Kind::Text) continue;
        const auto length =
            static_cast<int32_t>(std::min<uint16_t>({text.textLength, DrawCall::TextCapacity, columns}));
        if (length == 0) continue;

        const double middleX = textMiddle(text.x1, text.horizontal, FontSize * text.textLength);
        const double middleY = textMiddle(text.y1, text.vertical, FontSize);
        const double cellX = middleX * columns / ModeWidth;
        const double cellY = middleY * rows / ModeHeight;
        if (cellX < 0 || cellY < 0 || cellX >= columns || cellY >= rows) continue;  // off the picture

        const auto row = static_cast<int32_t>(cellY);
        const int32_t start =
            std::clamp(static_cast<int32_t>(std::floor(cellX - length / 2.0 + 0.5)), 0, columns - length);
        // A gap of one cell on either side keeps two numbers from reading as one.
        const auto fits = [&](int32_t first, int32_t line) {
            if (line < 0 || line >= rows || first < 0 || first + length > columns) return false;
            return gapAround(labelled, columns, line, first, length);
        };
        const int32_t outwardX = cellX < columns / 2.0 ? -1 : 1;
        const int32_t outwardY = cellY < rows / 2.0 ? -1 : 1;
        int32_t placedStart = start;
        int32_t placedRow = row;
        for (const Shift shift : shiftsNearestFirst()) {
            const int32_t first = start + shift.columns * outwardX;
            const int32_t line = row + shift.rows * outwardY;
            if (!fits(first, line)) continue;
            placedStart = first;
            placedRow = line;
            break;
        }

        uint8_t foreground = shownColour(drawing, text.colour);
        // The middle of a text in the 8 x 8 font is a whole pixel.
        const DrawCall* disc = discUnder(drawing, i, static_cast<int32_t>(middleX), static_cast<int32_t>(middleY));
        uint8_t background = shownColour(drawing, disc != nullptr ? disc->fillColour : 0);
        // A ringed disc's number stands in the disc's colour on the ring's.
        if (const DrawCall* ring =
                disc != nullptr ? ringRound(drawing, static_cast<uint16_t>(disc - drawing.calls.data())) : nullptr) {
            foreground = background;
            background = shownColour(drawing, ring->fillColour);
        }
        for (int32_t k = 0; k < length; ++k) {
            const size_t cell = index(placedStart + k, placedRow);
            cells[cell] = {static_cast<char32_t>(static_cast<unsigned char>(text.text[k])), foreground, background};
            labelled[cell] = true;
        }
    }
    return labelled;
}

void placeLineLabels(const Drawing& drawing, uint16_t columns, uint16_t rows, const std::vector<bool>& discCells,
                     const std::vector<bool>& texts, std::vector<SymbolCell>& cells) {
    std::vector<bool> taken = texts;
    const auto index = [&](int32_t column, int32_t row) { return static_cast<size_t>(row) * columns + column; };
    for (uint16_t i = 0; i < drawing.callCount; ++i) {
        const DrawCall& label = drawing.calls[i];
        if (label.kind != DrawCall::Kind::LineLabel) continue;
        const auto length =
            static_cast<int32_t>(std::min<uint16_t>({label.textLength, DrawCall::TextCapacity, columns}));
        if (length == 0) continue;
        // The first cell of a label centred on a cell: a label of even length leans right.
        const auto firstOf = [&](graphics::GridPoint point) { return point.x - (length - 1) / 2; };
        const auto fits = [&](graphics::GridPoint point) {
            const int32_t first = firstOf(point);
            if (point.y < 0 || point.y >= rows || first < 0 || first + length > columns) return false;
            for (int32_t k = 0; k < length; ++k) {
                if (discCells[index(first + k, point.y)]) return false;
            }
            return gapAround(taken, columns, point.y, first, length);
        };
        const graphics::LinePoints line(gridIndex(label.x1, columns, ModeWidth), gridIndex(label.y1, rows, ModeHeight),
                                        gridIndex(label.x2, columns, ModeWidth), gridIndex(label.y2, rows, ModeHeight));
        const std::optional<graphics::GridPoint> point = graphics::firstFittingPoint(line, fits);
        if (!point) continue;  // no room on its line: left out
        const int32_t first = firstOf(*point);

        const uint8_t foreground = shownColour(drawing, label.colour);
        const uint8_t background = shownColour(drawing, label.fillColour);
        for (int32_t k = 0; k < length; ++k) {
            const size_t cell = index(first + k, point->y);
            cells[cell] = {static_cast<char32_t>(static_cast<unsigned char>(label.text[k])), foreground, background};
            taken[cell] = true;
        }
    }
}

}  // namespace ostov::images
