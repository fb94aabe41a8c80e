#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/line_points.h"
#include "graphics/view_scale.h"

namespace ostov::graphics {

// A disc as drawDisc draws it on some canvas.
struct DiscShape {
    int32_t cx = 0, cy = 0;
    int32_t rx = 0, ry = 0;
};

// The first point of the line, from its middle outwards, where fits holds.
template <typename Fits>
std::optional<GridPoint> firstFittingPoint(const LinePoints& line, Fits fits) {
    for (uint32_t k = 0; k < line.count(); ++k) {
        const GridPoint point = line.fromMiddle(k);
        if (fits(point)) return point;
    }
    return std::nullopt;
}

// What a label of `length` characters centred on a point covers: its text's
// cells in the font magnified m times and m pixels round them, bounds
// included.
struct LabelBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
LabelBox labelBox(int32_t x, int32_t y, std::size_t length, uint8_t m = 1);

// Whether two boxes share a pixel.
bool boxesMeet(const LabelBox& a, const LabelBox& b);

// The box and m pixels round it: what a label placed later keeps off, so
// that m pixels part any two labels and no two read as one number.
LabelBox spacedBox(const LabelBox& box, uint8_t m);

// Whether the box holds none of the disc's pixels.
bool boxClearsDisc(const LabelBox& box, const DiscShape& disc);

// Where a label may not go: the discs, and the boxes of the captions and of
// the labels placed before.
struct LabelObstacles {
    std::span<const DiscShape> discs;
    std::span<const LabelBox> boxes;
};

// The centre of a label of `length` characters in the font magnified m
// times for the line: the first point of the line, from its middle
// outwards, whose box meets no obstacle; nothing where the line leaves no
// such point, and the label is left out.
std::optional<GridPoint> placeLineLabel(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::size_t length, uint8_t m,
                                        LabelObstacles obstacles);

// The labels of one picture at one magnification, placed by the rule of
// placeLineLabel among the obstacles added so far, without asking each
// obstacle at each point: a bitmap over the canvas and a margin round it
// holds, in each row, the columns that the obstacles cover in that row or
// the rows below it that a label's box spans, so that one row of it tells
// whether a box meets any. A box that reaches past the margin (a line off
// the canvas) is judged against the shapes themselves.
class LabelPlacer {
public:
    LabelPlacer(uint16_t width, uint16_t height, uint8_t m);

    void addDisc(const DiscShape& disc);
    void addBox(const LabelBox& box);

    // As placeLineLabel with this magnification and the obstacles added.
    std::optional<GridPoint> place(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::size_t length) const;

private:
    bool fits(const LabelBox& box) const;
    void cover(int64_t row, int64_t left, int64_t right);

    uint8_t m_;
    int32_t left_ = 0, top_ = 0;  // the bitmap's first column and row on the canvas
    int32_t columns_ = 0, rows_ = 0;
    std::size_t words_ = 0;          // 64 columns each, a row
    int32_t boxRows_ = 0;            // a label's box, top to bottom
    std::vector<uint64_t> covered_;  // row by row
    std::vector<DiscShape> discs_;
    std::vector<LabelBox> boxes_;
};

// The box in boxColour, then the text on it in colour, both centred on (x, y).
void drawLineLabel(Canvas canvas, int32_t x, int32_t y, std::string_view text, uint8_t colour, uint8_t boxColour,
                   uint8_t m = 1);

// Where a caption goes on a canvas: in the font magnified m times (fewer
// only where the text would not fit the width with that many pixels either
// side, at least once), centred across and in its margin, and never nearer
// the picture's edge than its magnification.
struct CaptionSpot {
    int32_t x = 0, y = 0;  // the text's centre
    uint8_t magnification = 1;
    LabelBox box;
};
// edge and radius are the caption's ring edge and disc radius on this canvas.
CaptionSpot captionSpot(const Caption& caption, Caption::Place place, int32_t edge, int32_t radius, uint16_t width,
                        uint16_t height, uint8_t m);

// The squeeze (ViewScale) that leaves each caption's margin at least ten
// times its magnification high, its text and as many pixels again on either
// side, where the plain scale leaves less: at most 1.
double captionSqueeze(const std::array<Caption, CaptionPlaces>& captions, const ViewScale& plain, uint16_t width,
                      uint16_t height);

// Where the legend goes on a canvas: its box (m pixels round its strokes and
// texts), and its rows, each a stroke from strokeLeft to strokeRight and a
// text from textLeft, centred on a row's y, in the font magnified
// `magnification` times.
struct LegendSpot {
    LabelBox box;
    int32_t strokeLeft = 0, strokeRight = 0;
    int32_t textLeft = 0;
    int32_t firstRowY = 0;
    int32_t rowPitch = 0;
    uint8_t magnification = 1;
};

// The legend in the font magnified m times, in the first corner (top left,
// top right, bottom left, bottom right) where its box meets no disc and no
// box: m pixels in from both edges, moved towards the middle only past the
// boxes (the captions') it would meet there; where no corner is free, the
// same a magnification smaller, down to 1. Nothing for a legend without
// rows, or where no corner is free even then.
std::optional<LegendSpot> placeLegend(const Legend& legend, uint8_t m, uint16_t width, uint16_t height,
                                      LabelObstacles obstacles);

}  // namespace ostov::graphics
