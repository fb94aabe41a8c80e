/*
 * Finds room for the labels of lines, the legend and the captions, and paints the line labels. Box
 * edges are inclusive pixel coordinates throughout, and labelBox gives the box that both the
 * placing and the painting use. A line label can be placed by placeLineLabel, which compares each
 * candidate with each obstacle, or by a LabelPlacer, which first gathers the obstacles in a bitmap
 * and then answers many lines quickly; both try points outwards from the line's middle. A
 * LabelPlacer knows only the discs and boxes added before place is called. The legend tries the
 * four corners at shrinking sizes, while captions take the margins above and below the ring.
 */
#include "graphics/line_label.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/font8x8.h"

namespace ostov::graphics {

// Three characters at (100, 50) with m 1 are 24 by 8 pixels from (88, 46); with the extra pixel on
// each side the box is 87..112 by 45..54.
LabelBox labelBox(int32_t x, int32_t y, std::size_t length, uint8_t m) {
    // Where drawText puts a text centred on the point, and m pixels more.
    const int32_t width = static_cast<int32_t>(length) * GlyphWidth * m;
    const int32_t height = GlyphHeight * m;
    const int32_t left = x - width / 2;
    const int32_t top = y - height / 2;
    return {left - m, top - m, left + width - 1 + m, top + height - 1 + m};
}

// Edges are inclusive, so sharing a single pixel counts as meeting: columns 0..9 and 10..19 do not
// meet, 0..10 and 10..19 do.
bool boxesMeet(const LabelBox& a, const LabelBox& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Used as an obstacle, the grown box keeps m empty pixels around the original: with m 2 and a
// right edge at 20 it reaches 22, so a neighbour can start at 23.
LabelBox spacedBox(const LabelBox& box, uint8_t m) {
    return {box.left - m, box.top - m, box.right + m, box.bottom + m};
}

bool boxClearsDisc(const LabelBox& box, const DiscShape& disc) {
    // The box's pixel nearest the centre on each axis is its nearest on the
    // disc too: a disc's rows narrow away from its centre.
    const int32_t x = std::clamp(disc.cx, box.left, box.right);
    const int32_t y = std::clamp(disc.cy, box.top, box.bottom);
    return !discHolds(disc.cx, disc.cy, disc.rx, disc.ry, x, y);
}

namespace {

// With no obstacles both tests hold, so the box is free.
bool meetsNone(const LabelBox& box, LabelObstacles obstacles) {
    return std::all_of(obstacles.discs.begin(), obstacles.discs.end(),
                       [&](const DiscShape& disc) { return boxClearsDisc(box, disc); }) &&
           std::none_of(obstacles.boxes.begin(), obstacles.boxes.end(),
                        [&](const LabelBox& other) { return boxesMeet(box, other); });
}

constexpr int32_t WordBits = 64;

// Columns first..last of a row of words, both included.
uint64_t maskFrom(int32_t first) { return ~uint64_t{0} << (first % WordBits); }
// Column c is bit c % 64 of its word, counted from the lowest bit. The two masks joined by & give
// a span within one word: columns 3..5 are bits 3 to 5. Columns must not be negative, or the shift
// would be.
uint64_t maskTo(int32_t last) { return ~uint64_t{0} >> (WordBits - 1 - last % WordBits); }

}  // namespace

// Gives nothing when the box fits at no point of the line; the caller then has no place for the
// label.
std::optional<GridPoint> placeLineLabel(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::size_t length, uint8_t m,
                                        LabelObstacles obstacles) {
    return firstFittingPoint(LinePoints(x1, y1, x2, y2), [&](GridPoint point) {
        return meetsNone(labelBox(point.x, point.y, length, m), obstacles);
    });
}

LabelPlacer::LabelPlacer(uint16_t width, uint16_t height, uint8_t m) : m_(m) {
    // The margin holds the box of the longest label on any point of the canvas, and a pixel more.
    const LabelBox widest = labelBox(0, 0, DrawCall::TextCapacity, m);
    // The box is not symmetric about its point, so the wider side sets the margin for both.
    const int32_t marginX = std::max(-widest.left, widest.right) + 1;
    const int32_t marginY = std::max(-widest.top, widest.bottom) + 1;
    left_ = -marginX;
    top_ = -marginY;
    columns_ = width + 2 * marginX;
    rows_ = height + 2 * marginY;
    // Rounded up to whole words: 65 columns take two.
    words_ = static_cast<std::size_t>((columns_ + WordBits - 1) / WordBits);
    // A label's height depends only on m, so this holds for each label placed here, whatever its
    // length: 10 rows for m 1.
    boxRows_ = widest.bottom - widest.top + 1;
    // A set bit means that a label box with its top on this row and reaching over this column
    // meets an obstacle. The height of the label is thus already worked into the bitmap.
    covered_.assign(words_ * static_cast<std::size_t>(rows_), 0);
}

// The row counts from the bitmap's top and must lie on it, while left and right are canvas
// columns. 64-bit columns keep the sums of far-off obstacles from overflowing.
void LabelPlacer::cover(int64_t row, int64_t left, int64_t right) {
    // The bitmap's row; the canvas's columns, clipped to the bitmap.
    left = std::max<int64_t>(left - left_, 0);
    right = std::min<int64_t>(right - left_, columns_ - 1);
    // The span lies wholly beside the bitmap.
    if (left > right) return;
    const auto first = static_cast<int32_t>(left), last = static_cast<int32_t>(right);
    uint64_t* words = covered_.data() + static_cast<std::size_t>(row) * words_;
    const int32_t firstWord = first / WordBits, lastWord = last / WordBits;
    if (firstWord == lastWord) {
        words[firstWord] |= maskFrom(first) & maskTo(last);
        return;
    }
    // Columns 60..70 set bits 60 to 63 of the first word and 0 to 6 of the next; words between the
    // two ends are filled whole.
    words[firstWord] |= maskFrom(first);
    for (int32_t w = firstWord + 1; w < lastWord; ++w) words[w] = ~uint64_t{0};
    words[lastWord] |= maskTo(last);
}

void LabelPlacer::addDisc(const DiscShape& disc) {
    // Kept as a shape as well, for the boxes that fits cannot look up in the bitmap.
    discs_.push_back(disc);
    // The disc's rows on the bitmap. A bitmap row holds the disc's widest
    // row among the box's rows from there down: the one nearest the centre.
    const int64_t reach = std::clamp(disc.ry, 0, MaxDiscRadius);
    const int64_t first = std::max<int64_t>(int64_t{disc.cy} - reach, top_);
    const int64_t last = std::min<int64_t>(int64_t{disc.cy} + reach, int64_t{top_} + rows_ - 1);
    if (first > last) return;
    // Starts above the disc, because a label with its top there still reaches down to it: with 10
    // box rows and a disc from row 50, a top at row 41 covers 41..50.
    for (int64_t row = std::max<int64_t>(first - boxRows_ + 1, top_); row <= last; ++row) {
        // For a disc of rows 50..70 centred on 60, a label of rows 45..54 comes nearest at row 54,
        // and one of rows 55..64 holds row 60 itself. The loop's limits keep the lower bound of
        // the clamp from passing the upper.
        const int64_t nearest = std::clamp<int64_t>(disc.cy, std::max(row, first), std::min(row + boxRows_ - 1, last));
        const int64_t half = discHalfWidth(disc.rx, disc.ry, nearest - disc.cy);
        if (half >= 0) cover(row - top_, int64_t{disc.cx} - half, int64_t{disc.cx} + half);
    }
}

void LabelPlacer::addBox(const LabelBox& box) {
    boxes_.push_back(box);
    const int64_t first = std::max<int64_t>(box.top, top_);
    const int64_t last = std::min<int64_t>(box.bottom, int64_t{top_} + rows_ - 1);
    // Reaches upwards by a label's height as in addDisc, but a box is equally wide on all its
    // rows, so each gets the same span.
    for (int64_t row = std::max<int64_t>(first - boxRows_ + 1, top_); row <= last; ++row) {
        cover(row - top_, box.left, box.right);
    }
}

bool LabelPlacer::fits(const LabelBox& box) const {
    // A label's box has boxRows_ rows: its top row on the bitmap tells all of them.
    if (box.left < left_ || box.top < top_ || int64_t{box.right} >= int64_t{left_} + columns_ ||
        int64_t{box.bottom} >= int64_t{top_} + rows_) {
        // Off the bitmap there are no bits to read, so the box is compared with each obstacle
        // itself.
        return meetsNone(box, {discs_, boxes_});
    }
    const int32_t first = box.left - left_, last = box.right - left_;
    const uint64_t* words = covered_.data() + static_cast<std::size_t>(box.top - top_) * words_;
    const int32_t firstWord = first / WordBits, lastWord = last / WordBits;
    if (firstWord == lastWord) return (words[firstWord] & maskFrom(first) & maskTo(last)) == 0;
    // The end words are masked, since bits outside the box's columns belong to other positions;
    // the words between must be wholly 0.
    if ((words[firstWord] & maskFrom(first)) != 0 || (words[lastWord] & maskTo(last)) != 0) return false;
    for (int32_t w = firstWord + 1; w < lastWord; ++w) {
        if (words[w] != 0) return false;
    }
    return true;
}

std::optional<GridPoint> LabelPlacer::place(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::size_t length) const {
    // firstFittingPoint's order, stepping two cursors out from the middle instead of dividing at each point.
    const LinePoints line(x1, y1, x2, y2);
    const uint64_t count = line.count();
    // Must come before the middle is worked out: count is unsigned, and count - 1 would wrap.
    if (count == 0) return std::nullopt;
    const auto fitsAt = [&](GridPoint point) { return fits(labelBox(point.x, point.y, length, m_)); };
    // With 6 points the middle is 2 and the order is 2, 1, 3, 0, 4, 5: the lower side goes first
    // at each distance, and the longer side finishes alone.
    const uint32_t middle = static_cast<uint32_t>((count - 1) / 2);
    LinePoints::Cursor down = line.cursor(middle), up = down;
    if (fitsAt(up.point())) return up.point();
    for (uint64_t step = 1;; ++step) {
        const bool lower = step <= middle, upper = middle + step < count;
        if (!lower && !upper) return std::nullopt;
        if (lower) {
            down.back();
            if (fitsAt(down.point())) return down.point();
        }
        if (upper) {
            up.forward();
            if (fitsAt(up.point())) return up.point();
        }
    }
}

void drawLineLabel(Canvas canvas, int32_t x, int32_t y, std::string_view text, uint8_t colour, uint8_t boxColour,
                   uint8_t m) {
    const LabelBox box = labelBox(x, y, text.size(), m);
    // The box is painted first, or it would cover the text.
    for (int32_t row = box.top; row <= box.bottom; ++row) canvas.fillRow(row, box.left, box.right, boxColour);
    drawText(canvas, x, y, text, Justify::Centre, Justify::Centre, colour, m);
}

namespace {

// A caption's text and as many pixels again above and below it.
constexpr int32_t CaptionRowsPerMagnification = GlyphHeight + 2;

// The largest size from m down at which the text and one magnified pixel on each side fit the
// width. For 40 characters on 1000 columns, size 4 needs 1288 and size 3 needs 966, so m 4 gives
// 3. Size 1 is returned even if the text is too wide for it.
uint8_t captionMagnification(std::size_t length, uint16_t width, uint8_t m) {
    uint8_t magnification = std::max<uint8_t>(m, 1);
    const auto fits = [&](int64_t times) {
        return static_cast<int64_t>(length) * GlyphWidth * times + 2 * times <= width;
    };
    while (magnification > 1 && !fits(magnification)) --magnification;
    return magnification;
}

std::optional<LegendSpot> placeLegendMagnified(const Legend& legend, uint8_t m, uint16_t width, uint16_t height,
                                               LabelObstacles obstacles) {
    const uint8_t rows = std::min(legend.rowCount, Legend::RowCapacity);
    uint8_t longest = 0;
    for (uint8_t i = 0; i < rows; ++i) longest = std::max(longest, legend.rows[i].textLength);
    // A stroke two characters long and half a character from its text; a row
    // a quarter of a character from the next.
    const int32_t glyph = GlyphWidth * m;
    const int32_t strokeLength = 2 * glyph, strokeGap = glyph / 2, rowGap = 2 * m;
    const int32_t contentWidth = strokeLength + strokeGap + longest * glyph;
    // The last row has no gap below it. With m 1, three rows and a longest text of 10, the content
    // is 16 + 4 + 80 = 100 by 28 pixels and the box 102 by 30.
    const int32_t contentHeight = rows * (glyph + rowGap) - rowGap;
    const int32_t boxWidth = contentWidth + 2 * m, boxHeight = contentHeight + 2 * m;

    const auto meets = [&](const LabelBox& box) {
        return std::any_of(obstacles.boxes.begin(), obstacles.boxes.end(),
                           [&](const LabelBox& other) { return boxesMeet(box, other); });
    };
    const auto free = [&](const LabelBox& box) {
        return std::all_of(obstacles.discs.begin(), obstacles.discs.end(),
                           [&](const DiscShape& disc) { return boxClearsDisc(box, disc); }) &&
               !meets(box);
    };
    // Corners are tried top left, top right, bottom left, bottom right, and the first free one is
    // taken.
    for (const bool bottom : {false, true}) {
        for (const bool right : {false, true}) {
            LabelBox box;
            box.left = right ? width - 1 - m - (boxWidth - 1) : m;
            box.right = box.left + boxWidth - 1;
            box.top = bottom ? height - 1 - m - (boxHeight - 1) : m;
            box.bottom = box.top + boxHeight - 1;
            // Past every box it meets at the edge, as far as they reach.
            for (bool moved = true; moved;) {
                moved = false;
                // A shift can bring the box onto an obstacle already passed in this round, so
                // rounds repeat until one moves nothing. That ends, because the box moves one way
                // only, towards the middle rows, by at least a pixel each time.
                for (const LabelBox& other : obstacles.boxes) {
                    if (!boxesMeet(box, other)) continue;
                    const int32_t shift = bottom ? other.top - 1 - box.bottom : other.bottom + 1 - box.top;
                    box.top += shift;
                    box.bottom += shift;
                    moved = true;
                }
            }
            // Only boxes are dodged by sliding; a disc in the way, or a slide off the canvas,
            // gives up this corner.
            if (box.left < 0 || box.top < 0 || box.right >= width || box.bottom >= height || !free(box)) continue;
            LegendSpot spot;
            spot.box = box;
            spot.strokeLeft = box.left + m;
            spot.strokeRight = spot.strokeLeft + strokeLength - 1;
            spot.textLeft = spot.strokeRight + 1 + strokeGap;
            // The middle of the first row, not its top; later rows follow at rowPitch.
            spot.firstRowY = box.top + m + glyph / 2;
            spot.rowPitch = glyph + rowGap;
            spot.magnification = m;
            return spot;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<LegendSpot> placeLegend(const Legend& legend, uint8_t m, uint16_t width, uint16_t height,
                                      LabelObstacles obstacles) {
    if (legend.rowCount == 0) return std::nullopt;
    // All four corners are tried at one size before a smaller one, so size matters more than
    // corner. The count ends at 0 and does not wrap.
    for (uint8_t magnification = std::max<uint8_t>(m, 1); magnification >= 1; --magnification) {
        if (auto spot = placeLegendMagnified(legend, magnification, width, height, obstacles)) return spot;
    }
    return std::nullopt;
}

CaptionSpot captionSpot(const Caption& caption, Caption::Place place, int32_t edge, int32_t radius, uint16_t width,
                        uint16_t height, uint8_t m) {
    CaptionSpot spot;
    spot.magnification = captionMagnification(caption.textLength, width, m);
    const int32_t magnification = spot.magnification;
    const int32_t textRows = GlyphHeight * magnification;
    // The margin: the rows between the picture's edge and the discs' reach.
    const bool top = place == Caption::Place::Top;
    const int32_t first = top ? 0 : edge + radius + 1;
    const int32_t last = top ? edge - radius - 1 : height - 1;
    // Zero where the discs reach past the picture's edge and leave no margin.
    const int32_t rows = std::max(last - first + 1, 0);
    int32_t textTop = first + (rows - textRows) / 2;
    // Keeps one magnified pixel to the picture's edge; in a narrow margin the text runs over
    // towards the ring instead. For a top edge of 40, radius 10 and size 2, the 30 rows put the 16
    // text rows at 7; with no rows the start would be -8 and becomes 2.
    textTop = top ? std::max(textTop, magnification) : std::min(textTop, height - magnification - textRows);
    spot.x = width / 2;
    spot.y = textTop + textRows / 2;
    spot.box = labelBox(spot.x, spot.y, caption.textLength, spot.magnification);
    return spot;
}

// Gives the factor by which the ring's distances from the middle must shrink to leave room for the
// captions: 1 when nothing needs to move, and the smallest factor when both places ask for one.
double captionSqueeze(const std::array<Caption, CaptionPlaces>& captions, const ViewScale& plain, uint16_t width,
                      uint16_t height) {
    // Below half the ring's height the picture would be another.
    constexpr double Least = 0.5;
    const double middle = ModeHeight / 2 * plain.factor();
    double squeeze = 1;
    for (uint8_t place = 0; place < CaptionPlaces; ++place) {
        const Caption& caption = captions[place];
        if (caption.textLength == 0) continue;
        const int32_t need = CaptionRowsPerMagnification * captionMagnification(caption.textLength, width, plain.m());
        const int32_t radius = plain.radius(caption.discRadius);
        const double edge = caption.ringEdge * plain.factor();
        // The ring's edge squeezed towards the middle must stay `need` rows and a radius from the picture's edge.
        if (static_cast<Caption::Place>(place) == Caption::Place::Top) {
            // With the middle at 240, an edge at 40, radius 20 and need 30 this is 190 / 200 =
            // 0.95, which moves the edge to 50. The test before it also rules out a division by
            // zero.
            if (edge < middle) squeeze = std::min(squeeze, (middle - radius - need) / (middle - edge));
        } else if (edge > middle) {
            squeeze = std::min(squeeze, (height - 1 - need - radius - middle) / (edge - middle));
        }
    }
    // The limit wins over the captions, which may then get fewer rows than they need.
    return std::max(squeeze, Least);
}

}  // namespace ostov::graphics
