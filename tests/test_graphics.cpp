#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/program_stop.h"
#include "graphics/canvas.h"
#include "graphics/display.h"
#include "graphics/drawing.h"
#include "graphics/font8x8.h"
#include "graphics/graphics.h"
#include "graphics/line_label.h"
#include "support/recorded_display.h"
#include "support/screen_text.h"
#include "support/scripted_keyboard.h"

namespace ostov::graphics {
namespace {

using ostov::testing::RecordedDisplay;
using ostov::testing::screenText;
using ostov::testing::ScriptedKeyboard;

// A small framebuffer that prints as rows of hex digits, '.' for index 0.
struct Bitmap {
    uint16_t width;
    uint16_t height;
    // Row after row from the top, width * height entries, so pixel (x, y) is at y * width + x.
    std::vector<uint8_t> pixels;

    // The product is taken in size_t because two uint16_t factors would be promoted to int, which
    // a large bitmap could overflow.
    Bitmap(uint16_t w, uint16_t h, uint8_t colour = 0) : width(w), height(h), pixels(size_t{w} * h, colour) {}

    // Drawing through the canvas has to land in this object's pixels: the tests draw on a
    // temporary canvas and then read the bitmap.
    Canvas canvas() { return {pixels, width, height}; }
    // There is no range check, so callers keep 0 <= x < width and 0 <= y < height; a column just
    // past the right edge would read the start of the next row.
    uint8_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    std::string map() const {
        std::string text;
        for (int32_t y = 0; y < height; ++y) {
            // Zero is tested before masking, so an index such as 16, whose low four bits are 0,
            // prints as '0' and stays distinct from the '.' of an empty pixel.
            for (int32_t x = 0; x < width; ++x) text += at(x, y) == 0 ? '.' : "0123456789ABCDEF"[at(x, y) & 0x0F];
            text += '\n';
        }
        return text;
    }

    // The rectangle must lie wholly inside this bitmap, since at() does not check. The tests use
    // it to cut the visible part out of a larger drawing and to keep failure output small.
    Bitmap crop(int32_t left, int32_t top, uint16_t w, uint16_t h) const {
        Bitmap part(w, h);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) part.pixels[static_cast<size_t>(y) * w + x] = at(left + x, top + y);
        }
        return part;
    }
};

// Full int32 coordinates, because some line tests put their ends at INT32_MIN and INT32_MAX.
struct Point {
    int32_t x, y;
};

// The bounding box of the non-zero pixels.
struct Ink {
    // The sides are inclusive. They start inverted, so the first inked pixel replaces all four; a
    // blank bitmap keeps left > right, which is how a caller can tell that nothing was drawn.
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    // Dividing by 2.0 keeps half pixels: columns 15..26 have their centre at 20.5.
    double centreX() const { return (left + right) / 2.0; }
    double centreY() const { return (top + bottom) / 2.0; }
};

Ink inkOf(const Bitmap& bitmap) {
    Ink ink;
    for (int32_t y = 0; y < bitmap.height; ++y) {
        for (int32_t x = 0; x < bitmap.width; ++x) {
            if (bitmap.at(x, y) == 0) continue;
            // The braced value is computed from the old box before it is assigned, so the four
            // sides grow together; one pixel alone gives left == right and top == bottom.
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
        }
    }
    return ink;
}

// --- Lines ------------------------------------------------------------------

TEST(DrawLine, SetsTheRoundedPixelsOfEachSlope) {
    // Each line has its own colour, so the map shows which call set which pixel, and comparing the
    // whole canvas also catches stray pixels.
    Bitmap b(16, 12);
    // The row grows by 3/15 = 0.2 per column: x = 2 gives 0.4 and stays on row 0, x = 3 gives 0.6
    // and moves to row 1.
    drawLine(b.canvas(), 0, 0, 15, 3, 1);    // shallow: runs of 3, 5, 5, 3
    // At x = 2 the exact row is 5.5, and the expected map has that pixel on row 6.
    drawLine(b.canvas(), 0, 5, 4, 6, 2);     // an exact tie at x = 2 goes to the lower row
    // The column changes by half a pixel per row, so y = 6 is exactly 10.5 and is drawn at 11,
    // although the line is given from its lower end.
    drawLine(b.canvas(), 13, 11, 10, 5, 3);  // steep, drawn upwards; its tie at y = 6 goes right
    drawLine(b.canvas(), 1, 11, 6, 11, 4);   // horizontal
    drawLine(b.canvas(), 15, 5, 15, 9, 5);   // vertical
    drawLine(b.canvas(), 7, 8, 7, 8, 6);     // one point
    drawLine(b.canvas(), 5, 9, 8, 6, 7);     // diagonal
    EXPECT_EQ(b.map(),
              "111.............\n"
              "...11111........\n"
              "........11111...\n"
              ".............111\n"
              "................\n"
              "22........3....5\n"
              "..222...7..3...5\n"
              ".......7...3...5\n"
              "......76....3..5\n"
              ".....7......3..5\n"
              ".............3..\n"
              ".444444......3..\n");
}

// Every pair of end points on a 9 x 9 grid: all directions, every slope
// class and every tie. Each line must set the same pixels both ways, hold
// both ends, and be one pixel per step along its longer axis with neighbours
// touching (8-connected, no lumps).
TEST(DrawLine, EveryLineIsTheSameBothWaysThinAndConnected) {
    // 81 start points times 81 end points make 6561 lines, among them those whose two ends
    // coincide.
    constexpr int32_t N = 9;
    for (int32_t x1 = 0; x1 < N; ++x1) {
        for (int32_t y1 = 0; y1 < N; ++y1) {
            for (int32_t x2 = 0; x2 < N; ++x2) {
                for (int32_t y2 = 0; y2 < N; ++y2) {
                    Bitmap forward(N, N), backward(N, N);
                    drawLine(forward.canvas(), x1, y1, x2, y2, 1);
                    drawLine(backward.canvas(), x2, y2, x1, y1, 1);
                    const std::string where = "(" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" +
                                              std::to_string(x2) + "," + std::to_string(y2) + ")\n";
                    // The asserts end the test at the first bad line, so the output holds one
                    // example and not thousands.
                    ASSERT_EQ(forward.map(), backward.map()) << where;
                    ASSERT_EQ(forward.at(x1, y1), 1) << where;
                    ASSERT_EQ(forward.at(x2, y2), 1) << where;

                    // An exact diagonal is not steep and is walked along x; either axis would do
                    // for it, as both have the same number of steps.
                    const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
                    // The longer axis covers from..to, both included. (1,8)-(3,2) is steep, so it
                    // is checked row by row from 2 to 8 and must have 7 pixels.
                    const int32_t from = steep ? std::min(y1, y2) : std::min(x1, x2);
                    const int32_t to = steep ? std::max(y1, y2) : std::max(x1, x2);
                    std::optional<int32_t> previous;
                    int32_t count = 0;
                    for (int32_t major = 0; major < N; ++major) {
                        std::vector<int32_t> minors;
                        for (int32_t minor = 0; minor < N; ++minor) {
                            // major and minor stand for x and y, or for y and x on a steep line,
                            // so one loop serves both cases.
                            if ((steep ? forward.at(minor, major) : forward.at(major, minor)) != 0) {
                                minors.push_back(minor);
                            }
                        }
                        count += static_cast<int32_t>(minors.size());
                        // Outside the span of the two ends the line must not have set anything.
                        if (major < from || major > to) {
                            ASSERT_TRUE(minors.empty()) << where << forward.map();
                            continue;
                        }
                        ASSERT_EQ(minors.size(), 1u) << where << forward.map();
                        // The first step has no predecessor. From then on the minor coordinate may
                        // move by at most 1, which keeps successive pixels touching at least by a
                        // corner.
                        if (previous) {
                            ASSERT_LE(std::abs(minors[0] - *previous), 1) << where << forward.map();
                        }
                        previous = minors[0];
                    }
                    ASSERT_EQ(count, to - from + 1) << where;
                }
            }
        }
    }
}

// A picture draws each edge once, from either end: every width a view draws
// (1 to 3 pixels times m) must set the same pixels both ways.
TEST(DrawLine, EveryWideLineIsTheSameBothWays) {
    constexpr int32_t N = 9, Margin = 10;
    for (const uint16_t width : {2, 3, 4, 6, 9}) {
        for (int32_t x1 = 0; x1 < N; ++x1) {
            for (int32_t y1 = 0; y1 < N; ++y1) {
                for (int32_t x2 = 0; x2 < N; ++x2) {
                    for (int32_t y2 = 0; y2 < N; ++y2) {
                        Bitmap forward(N + 2 * Margin, N + 2 * Margin), backward(N + 2 * Margin, N + 2 * Margin);
                        drawLine(forward.canvas(), x1 + Margin, y1 + Margin, x2 + Margin, y2 + Margin, 1, width);
                        drawLine(backward.canvas(), x2 + Margin, y2 + Margin, x1 + Margin, y1 + Margin, 1, width);
                        ASSERT_EQ(forward.map(), backward.map())
                            << "width " << width << " (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
                    }
                }
            }
        }
    }
}

// The clipped line sets exactly the canvas's share of the whole line, drawn
// here on a canvas large enough to hold it.
TEST(DrawLine, ClippedLineIsTheVisiblePartOfTheWholeLine) {
    // Wide enough that both ends of each case fall on the large canvas, so nothing is clipped
    // there: (-190,-7)-(190,6) becomes (10,193)-(390,206) on 416 x 412 pixels.
    constexpr int32_t Margin = 200;
    const struct {
        Point a, b;
    } cases[] = {
        {{-5, -3}, {20, 14}},   {{-30, 2}, {40, 9}},   {{7, -50}, {9, 60}},    {{-100, 100}, {100, -95}},
        {{18, 3}, {-3, 10}},    {{-1, -1}, {-20, -9}}, {{16, 0}, {30, 11}},    {{-4, 11}, {19, 12}},
        {{3, 150}, {12, -150}}, {{15, 11}, {16, 12}},  {{-190, -7}, {190, 6}}, {{0, 13}, {15, -4}},
    };
    // The cases include lines that miss the 16 x 12 canvas altogether, such as (16,0)-(30,11), and
    // (15,11)-(16,12), which touches only its last pixel.
    for (const auto& c : cases) {
        Bitmap small(16, 12), large(16 + 2 * Margin, 12 + 2 * Margin);
        drawLine(small.canvas(), c.a.x, c.a.y, c.b.x, c.b.y, 7);
        // Both ends move by the same whole number of pixels, so slope and rounding stay the same
        // and the crop below lines up with the small canvas.
        drawLine(large.canvas(), c.a.x + Margin, c.a.y + Margin, c.b.x + Margin, c.b.y + Margin, 7);
        EXPECT_EQ(small.map(), large.crop(Margin, Margin, 16, 12).map())
            << "(" << c.a.x << "," << c.a.y << ")-(" << c.b.x << "," << c.b.y << ")";
    }
}

// Ends near the limits of int32: the line through the canvas is the same
// as a short line of the same slope, and drawing it takes no time.
TEST(DrawLine, FarEndsGiveTheSameLineAsNearOnes) {
    // The first case spans 4294967295 columns, so a signed 32-bit difference of its ends would
    // overflow. Near ends are chosen by slope and one shared point:
    // (2000000000,-999999994)-(-2000000000,1000000006) falls by half a row per column and passes
    // (0,6), just like (0,6)-(30,-9). The near ends (-1,-1) lie off the canvas and stand for a
    // blank result.
    const struct {
        Point a, b;  // far
        Point c, d;  // near, the same pixels on the canvas
    } cases[] = {
        {{INT32_MIN, 5}, {INT32_MAX, 5}, {0, 5}, {15, 5}},
        {{9, INT32_MAX}, {9, INT32_MIN}, {9, 0}, {9, 11}},
        {{-2'000'000'000, -2'000'000'000}, {2'000'000'000, 2'000'000'000}, {0, 0}, {15, 15}},
        {{-2'000'000'000, -1'000'000'000}, {2'000'000'000, 1'000'000'000}, {0, 0}, {30, 15}},
        {{2'000'000'000, -999'999'994}, {-2'000'000'000, 1'000'000'006}, {0, 6}, {30, -9}},
        {{-1'000'000'000, -2'000'000'000}, {1'000'000'000, 2'000'000'000}, {0, 0}, {6, 12}},
        {{INT32_MAX, INT32_MAX}, {INT32_MAX - 5, INT32_MAX}, {-1, -1}, {-1, -1}},
        {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {-1, -1}, {-1, -1}},
    };
    for (const auto& c : cases) {
        Bitmap far(16, 12), near(16, 12);
        drawLine(far.canvas(), c.a.x, c.a.y, c.b.x, c.b.y, 3);
        drawLine(near.canvas(), c.c.x, c.c.y, c.d.x, c.d.y, 3);
        EXPECT_EQ(far.map(), near.map()) << "(" << c.a.x << "," << c.a.y << ")-(" << c.b.x << "," << c.b.y << ")";
    }
}

// --- Discs ------------------------------------------------------------------

TEST(DrawDisc, SmallDiscsAndEllipses) {
    // The arguments after the centre are the horizontal radius, the vertical radius, the outline
    // colour and the fill colour. The first two shapes occupy columns 0..6 and 7..15, so they
    // touch without overlapping.
    Bitmap b(16, 12);
    drawDisc(b.canvas(), 3, 3, 3, 3, 1, 9);
    drawDisc(b.canvas(), 11, 3, 4, 2, 2, 10);
    drawDisc(b.canvas(), 2, 9, 0, 0, 3, 11);    // radius 0: one point in the outline colour
    drawDisc(b.canvas(), 7, 9, 1, 1, 4, 12);    // radius 1: 3 x 3, only the centre inside
    // The centre is the canvas's last pixel, so only the upper left quarter, 3 x 3 pixels,
    // remains.
    drawDisc(b.canvas(), 15, 11, 2, 2, 5, 13);  // cut by the corner
    EXPECT_EQ(b.map(),
              "..111...........\n"
              ".19991...22222..\n"
              "199999122AAAAA22\n"
              "19999912AAAAAAA2\n"
              "199999122AAAAA22\n"
              ".19991...22222..\n"
              "..111...........\n"
              "................\n"
              "......444.......\n"
              "..3...4C4.....55\n"
              "......444....5DD\n"
              ".............5DD\n");
}

// Pixels within distance 10 of the centre must be covered and those beyond 11 must not. Those in
// between, with a squared distance of 101 to 121, are left to the rounding of the routine, but the
// rim and symmetry checks still apply to them.
TEST(DrawDisc, RadiusTenCoversTheCircleWithARingOutline) {
    // The centre is the middle of the 31 columns and rows, so mirroring is x -> 30 - x, and a
    // margin of 5 pixels stays free on each side.
    constexpr int32_t Size = 31, C = 15, R = 10;
    Bitmap b(Size, Size);
    drawDisc(b.canvas(), C, C, R, R, 14, 1);
    // The range tests come first and cut the expression short, because at() must not be called for
    // a neighbour outside the bitmap.
    auto inside = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < Size && y < Size && b.at(x, y) != 0; };
    for (int32_t y = 0; y < Size; ++y) {
        for (int32_t x = 0; x < Size; ++x) {
            const int32_t d2 = (x - C) * (x - C) + (y - C) * (y - C);
            if (d2 <= R * R) {
                EXPECT_TRUE(inside(x, y)) << x << "," << y << "\n" << b.map();
            } else if (d2 > (R + 1) * (R + 1)) {
                EXPECT_FALSE(inside(x, y)) << x << "," << y << "\n" << b.map();
            }
            if (!inside(x, y)) continue;
            // A pixel belongs to the outline when at least one of its four direct neighbours is
            // outside the disc; a gap that only touches it diagonally does not count.
            const bool rim = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            EXPECT_EQ(b.at(x, y), rim ? 14 : 1) << x << "," << y << "\n" << b.map();
        }
    }
    // The same on every side: the disc mirrors onto itself.
    for (int32_t y = 0; y < Size; ++y) {
        for (int32_t x = 0; x < Size; ++x) {
            ASSERT_EQ(b.at(x, y), b.at(Size - 1 - x, y)) << b.map();
            // Swapping x and y works because both radii are equal and the centre lies on the
            // diagonal. Together with the left-right mirror it gives the other mirrors and the
            // quarter turns as well.
            ASSERT_EQ(b.at(x, y), b.at(y, x)) << b.map();
        }
    }
}

TEST(DrawDisc, ClippedDiscIsTheVisiblePartOfTheWholeDisc) {
    constexpr int32_t Margin = 40;
    // The centres lie inside, beside and above the canvas. The one at (8,-20) with a vertical
    // radius of 30 reaches down to row 10, so only its lower tip is visible.
    const struct {
        Point centre;
        int32_t rx, ry;
    } cases[] = {{{0, 0}, 6, 6}, {{-3, 6}, 8, 4}, {{17, 13}, 5, 9}, {{8, -20}, 3, 30}, {{8, 6}, 30, 30}};
    for (const auto& c : cases) {
        Bitmap small(16, 12), large(16 + 2 * Margin, 12 + 2 * Margin);
        drawDisc(small.canvas(), c.centre.x, c.centre.y, c.rx, c.ry, 2, 5);
        drawDisc(large.canvas(), c.centre.x + Margin, c.centre.y + Margin, c.rx, c.ry, 2, 5);
        EXPECT_EQ(small.map(), large.crop(Margin, Margin, 16, 12).map()) << c.centre.x << "," << c.centre.y;
    }
    Bitmap b(16, 12);
    // The right edge of this disc is INT32_MIN + INT32_MAX = -1, one column short of the canvas.
    // Sums and squares of such values do not fit in 32 bits.
    drawDisc(b.canvas(), INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX, 2, 5);  // far off, huge: nothing, quickly
    drawDisc(b.canvas(), 8, 6, -4, -4, 2, 5);                                // a negative radius is 0
    // Both calls draw on the same bitmap, so these two sides show that the first added no ink left
    // of column 8 or below row 6, and that -4 was not taken as 4, which would give 4 and 10.
    EXPECT_EQ(inkOf(b).left, 8);
    EXPECT_EQ(inkOf(b).bottom, 6);
}

// --- Texts ------------------------------------------------------------------

TEST(DrawText, DigitsAreCleanFiveBySeven) {
    // Ten cells of 8 x 8 pixels side by side. The digits keep to columns 2..6 and rows 1..7 of
    // their cell, which leaves gaps between neighbours without extra spacing.
    Bitmap b(80, 8);
    drawText(b.canvas(), 0, 0, "0123456789", Justify::Start, Justify::Start, 15);
    EXPECT_EQ(b.map(),
              "................................................................................\n"
              "...FFF......F......FFF....FFFFF......F....FFFFF.....FF....FFFFF....FFF.....FFF..\n"
              "..F...F....FF.....F...F......F......FF....F........F..........F...F...F...F...F.\n"
              "..F..FF.....F.........F.....F......F.F....FFFF....F..........F....F...F...F...F.\n"
              "..F.F.F.....F........F.......F....F..F........F...FFFF......F......FFF.....FFFF.\n"
              "..FF..F.....F.......F.........F...FFFFF.......F...F...F....F......F...F.......F.\n"
              "..F...F.....F......F......F...F......F....F...F...F...F....F......F...F......F..\n"
              "...FFF.....FFF....FFFFF....FFF.......F.....FFF.....FFF.....F.......FFF.....FF...\n");
}

TEST(DrawText, LabelInkIsCentredOnItsPoint) {
    // Half a pixel is as close as some labels can come. The box of "10" covers columns 12..27, and
    // as its 1 has no ink in column 2 of its cell, the ink runs over 15..26 with its centre at
    // 20.5.
    for (const char* label : {"1", "7", "10", "60", "35"}) {
        Bitmap b(40, 20);
        drawText(b.canvas(), 20, 10, label, Justify::Centre, Justify::Centre, 15);
        const Ink ink = inkOf(b);
        EXPECT_LE(std::abs(ink.centreX() - 20), 0.5) << label << "\n" << b.map();
        EXPECT_LE(std::abs(ink.centreY() - 10), 0.5) << label << "\n" << b.map();
    }
}

// "60" has ink in columns 2..14 and rows 1..7 of its 16 x 8 box.
TEST(DrawText, JustificationPlacesTheBoxOnThePoint) {
    // Start puts the box's first pixel on the point, End puts its last pixel just before it, and
    // Centre starts it half a box earlier. Across, for a box 16 wide at x = 20, it begins at 20, 4
    // and 12, so the ink begins at 22, 6 and 14.
    const struct {
        Justify horizontal, vertical;
        Ink ink;
    } cases[] = {
        {Justify::Start, Justify::Start, {22, 11, 34, 17}},  {Justify::Centre, Justify::Start, {14, 11, 26, 17}},
        {Justify::End, Justify::Start, {6, 11, 18, 17}},     {Justify::Start, Justify::Centre, {22, 7, 34, 13}},
        {Justify::Start, Justify::End, {22, 3, 34, 9}},      {Justify::End, Justify::End, {6, 3, 18, 9}},
        {Justify::Centre, Justify::Centre, {14, 7, 26, 13}},
    };
    for (const auto& c : cases) {
        Bitmap b(40, 24);
        drawText(b.canvas(), 20, 10, "60", c.horizontal, c.vertical, 15);
        const Ink ink = inkOf(b);
        // The sides are compared as vectors because Ink defines no equality, and a failure then
        // prints the four numbers.
        EXPECT_EQ((std::vector{ink.left, ink.top, ink.right, ink.bottom}),
                  (std::vector{c.ink.left, c.ink.top, c.ink.right, c.ink.bottom}))
            << static_cast<int>(c.horizontal) << "/" << static_cast<int>(c.vertical) << "\n"
            << b.map();
    }
}

TEST(DrawText, ClipsAndDrawsUnprintableAsBlank) {
    Bitmap clipped(16, 8), whole(48, 24);
    // The text covers columns -5..18 and rows -3..4, so it is cut on the left, at the top and on
    // the right. The second call is the same text moved by (16, 8), the corner of the crop.
    drawText(clipped.canvas(), -5, -3, "604", Justify::Start, Justify::Start, 9);
    drawText(whole.canvas(), 11, 5, "604", Justify::Start, Justify::Start, 9);
    EXPECT_EQ(clipped.map(), whole.crop(16, 8, 16, 8).map());

    Bitmap odd(24, 8), blank(24, 8);
    // The bytes 0x01 and 0x7F must come out exactly like the two spaces drawn for comparison.
    drawText(odd.canvas(), 0, 0, "1\x01\x7F", Justify::Start, Justify::Start, 9);
    drawText(blank.canvas(), 0, 0, "1  ", Justify::Start, Justify::Start, 9);
    EXPECT_EQ(odd.map(), blank.map());
}

// The captions' letters: every Cyrillic letter of code page 866 has ink,
// only in the font's columns 2..6, and none two alike; other bytes of the
// upper half are blank.
TEST(DrawText, CyrillicLettersOfCodePage866) {
    std::vector<uint8_t> letters;
    // The letters lie in two separate runs of the code page, 48 bytes here and 18 in the next,
    // together the 33 letters in both cases.
    for (int b = 0x80; b <= 0xAF; ++b) letters.push_back(static_cast<uint8_t>(b));
    for (int b = 0xE0; b <= 0xF1; ++b) letters.push_back(static_cast<uint8_t>(b));
    std::map<Glyph, uint8_t> seen;
    for (const uint8_t letter : letters) {
        const Glyph& rows = glyph(static_cast<char>(letter));
        EXPECT_NE(rows, Glyph{}) << std::hex << int(letter) << " has no ink";
        // The high bit of a row is its leftmost column, so columns 2..6 are the bits of 0x3E. Ink
        // elsewhere would narrow the gap between neighbouring letters.
        for (const uint8_t row : rows) EXPECT_EQ(row & ~0x3E, 0) << std::hex << int(letter) << " outside 2..6";
        // The map is keyed by the glyph's rows, so an insertion fails exactly when an earlier
        // letter has the same shape, and the returned entry then names that letter.
        const auto [other, fresh] = seen.emplace(rows, letter);
        EXPECT_TRUE(fresh) << std::hex << int(letter) << " looks like " << int(other->second);
    }
    // 0xB0, 0xDF and 0xF2 border directly on the two runs of letters, where a range off by one
    // would show.
    for (const int blank : {0x7F, 0xB0, 0xC5, 0xDF, 0xF2, 0xFF}) {
        EXPECT_EQ(glyph(static_cast<char>(blank)), Glyph{}) << std::hex << blank;
    }
    // One written out, magnified twice: Ш, each font pixel a 2 x 2 square.
    Bitmap b(16, 16);
    // The last argument is the magnification. Font column 2 starts at pixel 4 and font row 1 at
    // pixel 2, so the first crop is the letter's top two rows and the crop at y = 14 is its bottom
    // bar, row 7.
    drawText(b.canvas(), 0, 0, "\x98", Justify::Start, Justify::Start, 15, 2);
    EXPECT_EQ(b.crop(4, 2, 10, 4).map(),
              "FF..FF..FF\n"
              "FF..FF..FF\n"
              "FF..FF..FF\n"
              "FF..FF..FF\n");
    EXPECT_EQ(b.crop(4, 14, 10, 2).map(), "FFFFFFFFFF\nFFFFFFFFFF\n");
}

// --- Labels of lines --------------------------------------------------------

// Every line on a 9 x 9 grid: the points tried are the pixels drawLine sets,
// each once, the middle first and then ever further from it, in the same
// order for the line drawn either way.
TEST(LinePoints, AreTheDrawnPixelsFromTheMiddleOutwards) {
    constexpr int32_t N = 9;
    const auto order = [](const LinePoints& line) {
        std::vector<std::pair<int32_t, int32_t>> points;
        for (uint32_t k = 0; k < line.count(); ++k) points.emplace_back(line.fromMiddle(k).x, line.fromMiddle(k).y);
        return points;
    };
    for (int32_t x1 = 0; x1 < N; ++x1) {
        for (int32_t y1 = 0; y1 < N; ++y1) {
            for (int32_t x2 = 0; x2 < N; ++x2) {
                for (int32_t y2 = 0; y2 < N; ++y2) {
                    const std::string where = "(" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" +
                                              std::to_string(x2) + "," + std::to_string(y2) + ")";
                    const LinePoints line(x1, y1, x2, y2);
                    Bitmap drawn(N, N), tried(N, N);
                    drawLine(drawn.canvas(), x1, y1, x2, y2, 1);
                    const uint32_t middle = (line.count() - 1) / 2;
                    uint32_t previousDistance = 0;
                    for (uint32_t k = 0; k < line.count(); ++k) {
                        const GridPoint p = line.fromMiddle(k);
                        ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < N && p.y < N) << where;
                        ASSERT_EQ(tried.at(p.x, p.y), 0) << where << " tries a point twice";
                        tried.pixels[static_cast<size_t>(p.y) * N + p.x] = 1;
                        uint32_t index = 0;
                        while (!(line[index] == p)) ++index;
                        const uint32_t distance = index > middle ? index - middle : middle - index;
                        ASSERT_GE(distance, previousDistance) << where;
                        previousDistance = distance;
                    }
                    ASSERT_EQ(tried.map(), drawn.map()) << where;
                    ASSERT_EQ(order(line), order(LinePoints(x2, y2, x1, y1))) << where;
                }
            }
        }
    }
    // A cursor stepped either way from any point gives the same points as indexing.
    for (const auto& [a, b] : std::vector<std::pair<Point, Point>>{
             {{0, 0}, {7, 3}}, {{5, 0}, {0, 9}}, {{-3, 4}, {40, -11}}, {{2, 2}, {2, 2}}, {{-100000, 7}, {90000, -3}}}) {
        const LinePoints line(a.x, a.y, b.x, b.y);
        for (const uint32_t start : {0u, line.count() / 2, line.count() - 1}) {
            LinePoints::Cursor up = line.cursor(start), down = up;
            ASSERT_EQ(up.point(), line[start]);
            for (uint32_t i = start + 1; i < line.count(); ++i) {
                up.forward();
                ASSERT_EQ(up.point(), line[i]) << i;
            }
            for (uint32_t i = start; i-- > 0;) {
                down.back();
                ASSERT_EQ(down.point(), line[i]) << i;
            }
        }
    }
    // One written out: the middle, then a step towards the left end, one to the right, ...
    EXPECT_EQ(order(LinePoints(4, 2, 0, 0)),
              (std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {1, 1}, {3, 2}, {0, 0}, {4, 2}}));
}

// The box covers the text's cells and a pixel round them, over whatever lines cross there.
TEST(LineLabel, IsItsTextOnABoxOfItsOwnColour) {
    // Two cells centred on (12,7) cover columns 4..19 and rows 3..10. The extra pixel makes the
    // box 3..20 by 2..11, which is where both lines break off.
    Bitmap b(26, 14);
    drawLine(b.canvas(), 0, 7, 25, 7, 4);
    drawLine(b.canvas(), 12, 0, 12, 13, 7);
    drawLineLabel(b.canvas(), 12, 7, "57", 4, 0);
    EXPECT_EQ(b.map(),
              "............7.............\n"
              "............7.............\n"
              "..........................\n"
              "..........................\n"
              "......44444...44444.......\n"
              "......4...........4.......\n"
              "......4444.......4........\n"
              "444.......4.....4....44444\n"
              "..........4....4..........\n"
              "......4...4....4..........\n"
              ".......444.....4..........\n"
              "..........................\n"
              "............7.............\n"
              "............7.............\n");
}

// A label at the middle of its line unless its box would meet a disc or a
// box placed before; then at the nearest point of the line where it meets
// none (towards the first end on a tie); nowhere where there is no such point.
TEST(LineLabel, MovesAlongItsLineOffTheDiscsAndBoxesOrIsLeftOut) {
    const struct {
        const char* name;
        Point a, b;
        const char* text;
        std::vector<DiscShape> discs;
        std::optional<GridPoint> expected;
        std::vector<LabelBox> boxes = {};
        uint8_t m = 1;
    } cases[] = {
        {"nothing in the way", {0, 50}, {200, 50}, "5", {}, {{100, 50}}},
        {"a disc on the middle", {0, 50}, {200, 50}, "5", {{100, 50, 10, 10}}, {{85, 50}}},
        {"a wider label goes further", {0, 50}, {200, 50}, "123", {{100, 50, 10, 10}}, {{77, 50}}},
        // The box's bottom row meets the disc's top, 7 pixels wide there.
        {"a disc beside the line", {0, 50}, {200, 50}, "5", {{100, 64, 10, 10}}, {{92, 50}}},
        {"the same line the other way", {200, 50}, {0, 50}, "5", {{100, 50, 10, 10}}, {{85, 50}}},
        {"upright", {50, 0}, {50, 200}, "5", {{50, 100, 10, 10}}, {{50, 85}}},
        {"no room between the ends' discs", {0, 50}, {30, 50}, "5", {{0, 50, 10, 10}, {30, 50, 10, 10}}, {}},
        {"just room", {0, 50}, {32, 50}, "5", {{0, 50, 10, 10}, {32, 50, 10, 10}}, {{16, 50}}},
        // The box of "5" at x is x - 5 .. x + 4: it keeps off the box 90..110.
        {"a label placed before on the middle", {0, 50}, {200, 50}, "5", {}, {{85, 50}}, {{90, 45, 110, 55}}},
        {"a box that reaches the label's bottom row", {0, 50}, {200, 50}, "5", {}, {{93, 50}}, {{98, 54, 110, 70}}},
        {"a box across the whole line", {0, 50}, {200, 50}, "5", {}, {}, {{-10, 40, 210, 60}}},
        // Magnified twice the box of "5" is x - 10 .. x + 9 and y - 10 .. y + 9.
        {"magnified twice", {0, 50}, {200, 50}, "5", {{100, 50, 20, 20}}, {{70, 50}}, {}, 2},
    };
    for (const auto& c : cases) {
        const std::optional<GridPoint> at =
            placeLineLabel(c.a.x, c.a.y, c.b.x, c.b.y, std::string_view(c.text).size(), c.m, {c.discs, c.boxes});
        EXPECT_EQ(at, c.expected) << c.name;
        LabelPlacer placer(200, 100, c.m);
        for (const DiscShape& disc : c.discs) placer.addDisc(disc);
        for (const LabelBox& box : c.boxes) placer.addBox(box);
        EXPECT_EQ(placer.place(c.a.x, c.a.y, c.b.x, c.b.y, std::string_view(c.text).size()), c.expected)
            << c.name << ", placed from the bitmap";
    }
}

// The placer's bitmap against the rule itself, label after label in crowds of
// discs, boxes and lines of every slope, some of them leaving the canvas
// (where the boxes are judged against the shapes) and some far off it.
TEST(LineLabel, ThePlacerPutsEachLabelWhereTheRuleDoes) {
    std::mt19937 random(19);
    const auto in = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    uint32_t placed = 0, leftOut = 0;
    for (const uint8_t m : {1, 2, 3}) {
        for (int scene = 0; scene < 20; ++scene) {
            const auto width = static_cast<uint16_t>(in(40, 300)), height = static_cast<uint16_t>(in(30, 200));
            const int32_t reach = scene % 4 == 0 ? 2000 : 40;  // how far off the canvas an end may lie
            LabelPlacer placer(width, height, m);
            std::vector<DiscShape> discs;
            std::vector<LabelBox> boxes;
            for (int i = in(0, 12); i > 0; --i) {
                const int32_t r = in(0, 12 * m);
                discs.push_back({in(-30, width + 30), in(-30, height + 30), r, in(r / 2, r)});
                placer.addDisc(discs.back());
            }
            for (int i = in(0, 3); i > 0; --i) {
                const int32_t left = in(-40, width), top = in(-40, height);
                boxes.push_back({left, top, left + in(0, 120), top + in(0, 30)});
                placer.addBox(boxes.back());
            }
            for (int label = 0; label < 60; ++label) {
                const int32_t x1 = in(-reach, width + reach), y1 = in(-reach, height + reach);
                const int32_t x2 = in(-reach, width + reach), y2 = in(-reach, height + reach);
                const auto length = static_cast<std::size_t>(in(1, 9));
                const std::optional<GridPoint> expected = placeLineLabel(x1, y1, x2, y2, length, m, {discs, boxes});
                const std::string where = std::to_string(width) + " x " + std::to_string(height) + ", m " +
                                          std::to_string(m) + ", (" + std::to_string(x1) + "," + std::to_string(y1) +
                                          ")-(" + std::to_string(x2) + "," + std::to_string(y2) + ")";
                ASSERT_EQ(placer.place(x1, y1, x2, y2, length), expected) << where;
                if (!expected) {
                    ++leftOut;
                    continue;
                }
                ++placed;
                boxes.push_back(labelBox(expected->x, expected->y, length, m));
                placer.addBox(boxes.back());
            }
        }
    }
    EXPECT_GT(placed, 500u);
    EXPECT_GT(leftOut, 500u) << "crowded enough that labels are left out";
}

// --- Graphics ---------------------------------------------------------------

// Graphics holds its drawing, some 180 kilobytes: keep it off the stack.
struct Rig {
    // The members are built in the order of their declaration: the console needs the keyboard, and
    // graphics needs both console and display, so they must not be reordered.
    explicit Rig(RecordedDisplay::Opening opening = RecordedDisplay::Opening::Succeeds) : display(opening) {}

    ScriptedKeyboard keys;
    Console console{keys};
    RecordedDisplay display;
    Graphics graphics{console, display};

    void start() {
        int16_t driver = 0, mode = 0;
        graphics.initgraph(driver, mode, "");
        ASSERT_TRUE(display.showing());
    }
};

// Runs the call and returns the exit code of the ProgramStop it throws, or nothing if it returns
// normally, so comparing with a code also fails when no stop happens. Other exceptions pass
// through.
std::optional<ExitCode> stopOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const ProgramStop& stop) {
        return stop.code();
    }
    return std::nullopt;
}

// The drawing at the mode's own size, as its saved PNG holds it.
Bitmap pictureBitmap(const Drawing& drawing) {
    Bitmap b(ModeWidth, ModeHeight);
    replay(drawing, b.canvas());
    return b;
}

TEST(Graphics, EveryDrawingCallBeforeInitgraphStopsWithTheErrorLine) {
    const struct {
        const char* name;
        std::function<void(Graphics&)> call;
    } cases[] = {
        {"setbkcolor", [](Graphics& g) { g.setbkcolor(1); }},
        {"setcolor", [](Graphics& g) { g.setcolor(2); }},
        {"line", [](Graphics& g) { g.line(0, 0, 10, 10); }},
        {"settextjustify", [](Graphics& g) { g.settextjustify(1, 1); }},
        {"setfillstyle", [](Graphics& g) { g.setfillstyle(1, 4); }},
        {"pieslice", [](Graphics& g) { g.pieslice(100, 100, 0, 360, 10); }},
        {"outtextxy", [](Graphics& g) { g.outtextxy(100, 100, "12"); }},
        {"outTextLine", [](Graphics& g) { g.outTextLine(0, 0, 100, 100, "12"); }},
    };
    for (const auto& c : cases) {
        auto rig = std::make_unique<Rig>();
        rig->console.setWindow(5, 3, 70, 20);
        rig->console.setTextColor(14);
        rig->console.setTextBackground(1);
        rig->console.gotoXY(3, 4);  // screen column 7, row 6

        EXPECT_EQ(stopOf([&] { c.call(rig->graphics); }), ExitCode::GraphicsNotStarted) << c.name;

        const Screen& screen = rig->console.screen();
        const auto length = static_cast<uint8_t>(Graphics::NotStartedMessage.size());
        EXPECT_EQ(screenText(screen, 7, 7 + length - 1, 6), Graphics::NotStartedMessage) << c.name;
        EXPECT_EQ(screen.cellAt(7, 6).attr, 0x1E) << c.name;
        EXPECT_EQ(screen.cellAt(7 + length - 1, 6).attr, 0x1E) << c.name;
        EXPECT_EQ(screenText(screen, 7 + length, 7 + length, 6), " ") << c.name;
        EXPECT_EQ(rig->console.cursor(), (ScreenPosition{5, 7})) << c.name;
        EXPECT_EQ(rig->graphics.drawing().revision, 0u) << c.name;
        EXPECT_TRUE(rig->display.calls().empty()) << c.name;
    }
}

TEST(Graphics, InitgraphWithADisplayThatCannotShowStaysStopped) {
    auto rig = std::make_unique<Rig>(RecordedDisplay::Opening::Fails);
    int16_t driver = 0, mode = 0;
    rig->graphics.initgraph(driver, mode, "/no/such/place");
    EXPECT_EQ(rig->display.calls(), std::vector{RecordedDisplay::Call::Open});
    EXPECT_FALSE(rig->display.showing());
    EXPECT_EQ(rig->graphics.getmaxx(), 639);
    EXPECT_EQ(rig->graphics.getmaxy(), 479);
    EXPECT_EQ(stopOf([&] { rig->graphics.setcolor(1); }), ExitCode::GraphicsNotStarted);
}

TEST(Graphics, InitgraphStartsAfreshInWhiteAndShowsThePicture) {
    auto rig = std::make_unique<Rig>();
    rig->console.writeText("kept", 0);
    const Screen before = rig->console.screen();
    const ScreenPosition cursor = rig->console.cursor();

    int16_t driver = 0, mode = 0;
    rig->graphics.initgraph(driver, mode, "");
    EXPECT_EQ(rig->display.calls(), (std::vector{RecordedDisplay::Call::Open, RecordedDisplay::Call::Show}));
    EXPECT_TRUE(rig->display.showing());
    EXPECT_EQ(rig->display.lastDrawing(), &rig->graphics.drawing());
    EXPECT_EQ(rig->graphics.getmaxx(), 639);
    EXPECT_EQ(rig->graphics.getmaxy(), 479);
    EXPECT_TRUE(rig->console.screen() == before);
    EXPECT_EQ(rig->console.cursor(), cursor);

    // Defaults: white lines and text, white solid fill, text from its top left.
    rig->graphics.line(10, 10, 12, 10);
    rig->graphics.pieslice(100, 100, 0, 360, 5);
    rig->graphics.outtextxy(200, 200, "1");
    const Drawing& p = rig->graphics.drawing();
    const Bitmap drawn = pictureBitmap(p);
    EXPECT_EQ(drawn.at(11, 10), 15);
    EXPECT_EQ(drawn.at(100, 100), 15);
    EXPECT_EQ(drawn.at(204, 201), 15);  // the top of the "1"
    EXPECT_EQ(p.callCount, 3);

    // A second initgraph wipes what was drawn.
    rig->graphics.setbkcolor(4);
    const uint32_t revision = p.revision;
    rig->graphics.initgraph(driver, mode, "");
    EXPECT_GT(p.revision, revision);
    EXPECT_EQ(p.callCount, 0);
    EXPECT_EQ(p.background, 0);
    const Bitmap wiped = pictureBitmap(p);
    EXPECT_TRUE(std::all_of(wiped.pixels.begin(), wiped.pixels.end(), [](uint8_t v) { return v == 0; }));
}

TEST(Graphics, CallsDrawAndAreRecorded) {
    auto rig = std::make_unique<Rig>();
    rig->start();
    Graphics& g = rig->graphics;
    const Drawing& p = g.drawing();
    const uint32_t startRevision = p.revision;

    g.setcolor(2);
    g.line(-5, 3, 700, 40);
    g.setcolor(4);
    g.setfillstyle(1, 3);
    g.pieslice(320, 240, 0, 360, 12);
    g.settextjustify(1, 2);
    g.outtextxy(50, 60, "ab\tcdefghijkl");
    EXPECT_EQ(p.revision, startRevision + 3);
    ASSERT_EQ(p.callCount, 3);

    const DrawCall& line = p.calls[0];
    EXPECT_EQ(line.kind, DrawCall::Kind::Line);
    EXPECT_EQ((std::vector<int>{line.colour, line.x1, line.y1, line.x2, line.y2}),
              (std::vector<int>{2, -5, 3, 700, 40}));
    const DrawCall& disc = p.calls[1];
    EXPECT_EQ(disc.kind, DrawCall::Kind::Disc);
    EXPECT_EQ((std::vector<int>{disc.colour, disc.fillColour, disc.x1, disc.y1, disc.x2, disc.y2}),
              (std::vector<int>{4, 3, 320, 240, 12, 12}));
    const DrawCall& text = p.calls[2];
    EXPECT_EQ(text.kind, DrawCall::Kind::Text);
    EXPECT_EQ(text.colour, 4);
    EXPECT_EQ(text.horizontal, Justify::Centre);
    EXPECT_EQ(text.vertical, Justify::End);
    EXPECT_EQ(std::string(text.text.data(), text.textLength), "ab cdefg");

    // The pixels are what the drawing routines give for the same calls.
    Bitmap expected(ModeWidth, ModeHeight);
    drawLine(expected.canvas(), -5, 3, 700, 40, 2);
    drawDisc(expected.canvas(), 320, 240, 12, 12, 4, 3);
    drawText(expected.canvas(), 50, 60, "ab cdefg", Justify::Centre, Justify::End, 4);  // the text as kept
    EXPECT_TRUE(pictureBitmap(p).pixels == expected.pixels);

    // The background is the palette's, not the pixels'.
    g.setbkcolor(1);
    EXPECT_EQ(p.background, 1);
    EXPECT_EQ(p.shownPalette()[0], VgaPalette[1]);
    EXPECT_TRUE(pictureBitmap(p).pixels == expected.pixels);
    EXPECT_EQ(p.revision, startRevision + 4);
}

TEST(Graphics, EmptyFillPatternFillsWithTheBackground) {
    auto rig = std::make_unique<Rig>();
    rig->start();
    rig->graphics.setcolor(6);
    rig->graphics.setfillstyle(0, 3);
    rig->graphics.pieslice(50, 50, 0, 360, 10);
    const Bitmap drawn = pictureBitmap(rig->graphics.drawing());
    EXPECT_EQ(drawn.at(50, 50), 0);
    EXPECT_EQ(drawn.at(60, 50), 6);
}

// Beyond the list, a call is lost to every view, and drawing goes on.
TEST(Graphics, AFullCallListIsMarkedAndDrawingGoesOn) {
    auto rig = std::make_unique<Rig>();
    rig->start();
    for (uint16_t i = 0; i < Drawing::CallCapacity; ++i) rig->graphics.line(0, 0, 1, 0);
    const Drawing& p = rig->graphics.drawing();
    EXPECT_FALSE(p.callsOverflowed);
    const uint32_t revision = p.revision;
    rig->graphics.setcolor(9);
    rig->graphics.line(300, 300, 300, 300);
    EXPECT_TRUE(p.callsOverflowed);
    EXPECT_EQ(p.callCount, Drawing::CallCapacity);
    EXPECT_EQ(pictureBitmap(p).at(300, 300), 0);
    EXPECT_EQ(p.revision, revision + 1);
}

TEST(Graphics, ClosegraphBlanksTheTextScreenAndKeepsWindowColoursCursor) {
    for (const bool started : {true, false}) {
        auto rig = std::make_unique<Rig>();
        Console& console = rig->console;
        console.setTextBackground(2);
        console.clearWindow();
        console.setWindow(10, 5, 40, 15);
        console.setTextColor(12);
        console.setTextBackground(5);
        console.writeText("some text", 0);
        if (started) rig->start();

        rig->graphics.closegraph();
        EXPECT_EQ(rig->display.closeCount(), started ? 1u : 0u);
        EXPECT_FALSE(rig->display.showing());
        for (const Cell& cell : console.screen().cells) ASSERT_EQ(cell, (Cell{' ', 0x07})) << started;
        EXPECT_EQ(console.cursor(), (ScreenPosition{19, 5}));
        console.writeLine();
        console.writeText("x", 0);  // still in the window, in its colours
        EXPECT_EQ(console.screen().cellAt(10, 6), (Cell{'x', 0x5C}));
        EXPECT_EQ(stopOf([&] { rig->graphics.line(0, 0, 1, 1); }), ExitCode::GraphicsNotStarted);
    }
}

// The label goes where placeLineLabel puts it among the discs drawn since
// initgraph, and the record keeps the line, not the place: views place it anew.
TEST(Graphics, OuttextlineDrawsTheLabelOffTheDiscsAndRecordsItsLine) {
    auto rig = std::make_unique<Rig>();
    rig->start();
    Graphics& g = rig->graphics;
    g.setcolor(2);
    g.setfillstyle(1, 5);
    g.pieslice(320, 240, 0, 360, 10);
    g.setcolor(4);
    g.line(220, 240, 420, 240);
    g.outTextLine(220, 240, 420, 240, "57");
    g.outTextLine(100, 400, 500, 400, "1\t3456789");

    const Drawing& p = g.drawing();
    ASSERT_EQ(p.callCount, 4);
    const DrawCall& label = p.calls[2];
    EXPECT_EQ(label.kind, DrawCall::Kind::LineLabel);
    EXPECT_EQ((std::vector<int>{label.colour, label.fillColour, label.x1, label.y1, label.x2, label.y2}),
              (std::vector<int>{4, 0, 220, 240, 420, 240}));
    EXPECT_EQ(std::string(label.text.data(), label.textLength), "57");
    EXPECT_EQ(std::string(p.calls[3].text.data(), p.calls[3].textLength), "1 345678");

    const DiscShape disc{320, 240, 10, 10};
    const GridPoint at = placeLineLabel(220, 240, 420, 240, 2, 1, {std::span(&disc, 1), {}}).value();
    EXPECT_EQ((std::vector{at.x, at.y}), (std::vector{301, 240}));  // the box's right column touches the rim
    Bitmap expected(ModeWidth, ModeHeight);
    drawDisc(expected.canvas(), 320, 240, 10, 10, 2, 5);
    drawLine(expected.canvas(), 220, 240, 420, 240, 4);
    drawLineLabel(expected.canvas(), at.x, at.y, "57", 4, 0);
    drawLineLabel(expected.canvas(), 300, 400, "1 345678", 4, 0);
    EXPECT_EQ(pictureBitmap(p).crop(285, 228, 48, 24).map(), expected.crop(285, 228, 48, 24).map());
    EXPECT_TRUE(pictureBitmap(p).pixels == expected.pixels);

    // A new start forgets the discs: the label takes the middle.
    int16_t driver = 0, mode = 0;
    g.initgraph(driver, mode, "");
    g.outTextLine(220, 240, 420, 240, "57");
    Bitmap middle(ModeWidth, ModeHeight);
    drawLineLabel(middle.canvas(), 320, 240, "57", 15, 0);
    EXPECT_TRUE(pictureBitmap(p).pixels == middle.pixels);
}

// --- Replay -----------------------------------------------------------------

// A graph's picture as the picture code draws it: edges, then vertex discs,
// then their numbers; some of it off the edges of the mode. Each call is also
// drawn on `direct` as it is made, as a framebuffer of the mode would have it.
void drawSampleGraph(Graphics& g, Bitmap& direct) {
    const Point vertices[] = {{100, 80}, {540, 60}, {320, 240}, {60, 420}, {600, 470}, {633, 5}, {-8, 200}};
    g.setbkcolor(1);
    g.setcolor(14);
    for (const Point& a : vertices) {
        for (const Point& b : vertices) {
            g.line(a.x, a.y, b.x, b.y);
            drawLine(direct.canvas(), a.x, a.y, b.x, b.y, 14);
        }
    }
    g.setcolor(15);
    g.setfillstyle(1, 4);
    g.settextjustify(1, 1);
    int n = 1;
    for (const Point& v : vertices) {
        g.pieslice(v.x, v.y, 0, 360, 10);
        drawDisc(direct.canvas(), v.x, v.y, 10, 10, 15, 4);
        g.setcolor(15);
        const std::string number = std::to_string(n * 9);
        g.outtextxy(v.x, v.y, number);
        drawText(direct.canvas(), v.x, v.y, number, Justify::Centre, Justify::Centre, 15);
        ++n;
    }
    g.settextjustify(0, 2);
    g.outtextxy(0, 479, "MST: 123");
    drawText(direct.canvas(), 0, 479, "MST: 123", Justify::Start, Justify::End, 15);
}

TEST(Replay, AtModeSizeGivesThePixelsOfTheCallsAsMade) {
    auto rig = std::make_unique<Rig>();
    rig->start();
    Bitmap direct(ModeWidth, ModeHeight);
    drawSampleGraph(rig->graphics, direct);
    const Drawing& p = rig->graphics.drawing();
    ASSERT_FALSE(p.callsOverflowed);

    Bitmap replayed(ModeWidth, ModeHeight, 7);  // stale pixels from before: replay clears them
    replay(p, replayed.canvas());
    size_t differing = 0;
    for (size_t i = 0; i < replayed.pixels.size(); ++i) differing += replayed.pixels[i] != direct.pixels[i];
    EXPECT_EQ(differing, 0u);
}

TEST(Replay, ScalesCoordinatesAndRadiiToTheCanvas) {
    auto rig = std::make_unique<Rig>();
    rig->start();
    Graphics& g = rig->graphics;
    g.setcolor(14);
    g.line(20, 30, 420, 230);
    g.setcolor(2);
    g.setfillstyle(1, 5);
    g.pieslice(200, 100, 0, 360, 10);
    g.outtextxy(100, 300, "42");

    Bitmap half(320, 240, 9), expected(320, 240);
    replay(g.drawing(), half.canvas());
    drawLine(expected.canvas(), 10, 15, 210, 115, 14);
    drawDisc(expected.canvas(), 100, 50, 5, 5, 2, 5);
    drawText(expected.canvas(), 50, 150, "42", Justify::Start, Justify::Start, 2);  // texts keep their size
    EXPECT_EQ(half.crop(90, 40, 21, 21).map(), expected.crop(90, 40, 21, 21).map());
    EXPECT_TRUE(half.pixels == expected.pixels);

    // A tenth of the size: the radius 3 disc keeps a radius of 1.
    auto tiny = std::make_unique<Rig>();
    tiny->start();
    tiny->graphics.pieslice(320, 240, 0, 360, 3);
    Bitmap small(64, 48);
    replay(tiny->graphics.drawing(), small.canvas());
    EXPECT_EQ(small.crop(30, 22, 5, 5).map(),
              ".....\n"
              ".FFF.\n"
              ".FFF.\n"
              ".FFF.\n"
              ".....\n");
}

// Texts keep their size while the discs shrink, so a label placed for the
// mode would cover a disc on a smaller canvas: each canvas places it anew.
TEST(Replay, PlacesEachLabelAnewAmongTheScaledDiscs) {
    auto rig = std::make_unique<Rig>();
    rig->start();
    Graphics& g = rig->graphics;
    g.pieslice(320, 240, 0, 360, 10);
    g.setcolor(4);
    g.line(240, 240, 400, 240);
    g.outTextLine(240, 240, 400, 240, "5");

    // At the mode's size it goes where the mode places it, x = 305.
    Bitmap full(ModeWidth, ModeHeight), mode(ModeWidth, ModeHeight);
    replay(g.drawing(), full.canvas());
    drawDisc(mode.canvas(), 320, 240, 10, 10, 15, 15);
    drawLine(mode.canvas(), 240, 240, 400, 240, 4);
    drawLineLabel(mode.canvas(), 305, 240, "5", 4, 0);
    EXPECT_TRUE(full.pixels == mode.pixels);

    // The mode's place, x = 305, is 153 at half size, where the box would
    // cover the disc's rim at 155; the first place clear of it is 150.
    Bitmap half(320, 240), expected(320, 240);
    replay(g.drawing(), half.canvas());
    drawDisc(expected.canvas(), 160, 120, 5, 5, 15, 15);
    drawLine(expected.canvas(), 120, 120, 200, 120, 4);
    drawLineLabel(expected.canvas(), 150, 120, "5", 4, 0);
    EXPECT_EQ(half.crop(140, 112, 30, 16).map(), expected.crop(140, 112, 30, 16).map());
    EXPECT_TRUE(half.pixels == expected.pixels);
}

// Above 640 pixels: positions scaled, lines and the font m times as large,
// discs at least m times their radius. 1280 x 960 is m = 2, 1600 x 1200 m = 3.
TEST(Replay, AboveTheModeLinesAreMPixelsWideWithoutGaps) {
    for (const auto& [width, m] : {std::pair<uint16_t, int>{1280, 2}, {1600, 3}}) {
        const auto height = static_cast<uint16_t>(width * 3 / 4);
        // Shallow, steep, diagonal, level and upright, drawn both ways.
        const Point ends[][2] = {{{20, 30}, {420, 230}},
                                 {{600, 20}, {560, 460}},
                                 {{50, 450}, {450, 50}},
                                 {{10, 240}, {630, 240}},
                                 {{320, 470}, {320, 10}}};
        for (const auto& [a, b] : ends) {
            const std::string where = std::to_string(width) + ": (" + std::to_string(a.x) + "," + std::to_string(a.y) +
                                      ")-(" + std::to_string(b.x) + "," + std::to_string(b.y) + ")";
            auto rig = std::make_unique<Rig>();
            rig->start();
            rig->graphics.setcolor(14);
            rig->graphics.line(static_cast<int16_t>(a.x), static_cast<int16_t>(a.y), static_cast<int16_t>(b.x),
                               static_cast<int16_t>(b.y));
            Bitmap big(width, height);
            replay(rig->graphics.drawing(), big.canvas());
            // Along the longer axis every step has exactly m pixels, in one run,
            // and each run touches the one before.
            const bool xMajor = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
            const int32_t along = xMajor ? width : height, across = xMajor ? height : width;
            int32_t steps = 0, lastLow = 0;
            for (int32_t i = 0; i < along; ++i) {
                int32_t low = INT32_MAX, high = INT32_MIN, count = 0;
                for (int32_t j = 0; j < across; ++j) {
                    if ((xMajor ? big.at(i, j) : big.at(j, i)) == 0) continue;
                    low = std::min(low, j);
                    high = std::max(high, j);
                    ++count;
                }
                if (count == 0) continue;
                ASSERT_EQ(count, m) << where << " at " << i;
                ASSERT_EQ(high - low + 1, m) << where << " at " << i;
                if (steps > 0) {
                    ASSERT_LE(std::abs(low - lastLow), 1) << where << " has a gap at " << i;
                }
                lastLow = low;
                ++steps;
            }
            EXPECT_GT(steps, 100) << where;
        }
    }
}

// A thick line (setLineStyle's 3) is 3 m pixels wide.
TEST(Replay, ThickLinesAreThreeTimesM) {
    auto rig = std::make_unique<Rig>();
    rig->start();
    rig->graphics.setcolor(14);
    rig->graphics.setLineStyle(0, 0, ThickWidth);
    rig->graphics.line(100, 200, 500, 200);
    // The 1-pixel line in the middle of the 3, and at m = 2 in the third of the 6.
    EXPECT_EQ(pictureBitmap(rig->graphics.drawing()).crop(300, 197, 1, 7).map(), ".\n.\nE\nE\nE\n.\n.\n");
    Bitmap big(1280, 960);
    replay(rig->graphics.drawing(), big.canvas());
    EXPECT_EQ(big.crop(600, 395, 1, 10).map(), ".\n.\n.\nE\nE\nE\nE\nE\nE\n.\n");
}

// Discs are round and at least 10 m in radius; the numbers are the 8 x 8 font
// with each pixel an m x m square, and lie inside their discs.
TEST(Replay, AboveTheModeDiscsAreRoundAndNumbersMagnifiedInside) {
    auto rig = std::make_unique<Rig>();
    rig->start();
    Graphics& g = rig->graphics;
    g.setcolor(15);
    g.setfillstyle(1, 15);
    g.settextjustify(1, 1);
    g.pieslice(320, 240, 0, 360, 10);
    g.setcolor(4);
    g.outtextxy(320, 240, "48");

    // 960 x 720: m = 2; the scaled radius 15 gives way to 20.
    Bitmap big(960, 720);
    replay(g.drawing(), big.canvas());
    Bitmap disc(960, 720);
    drawDisc(disc.canvas(), 480, 360, 20, 20, 15, 15);
    Bitmap mode(ModeWidth, ModeHeight);
    drawText(mode.canvas(), 320, 240, "48", Justify::Centre, Justify::Centre, 4);
    const Ink ink = inkOf(mode);
    for (int32_t y = 330; y < 390; ++y) {
        for (int32_t x = 450; x < 510; ++x) {
            const int32_t mx = 320 + (x - 480 + 16) / 2 - 8, my = 240 + (y - 360 + 8) / 2 - 4;
            const bool numberInk = mx >= 0 && my >= 0 && mode.at(mx, my) == 4;
            const uint8_t expected = numberInk ? 4 : disc.at(x, y);
            ASSERT_EQ(big.at(x, y), expected) << "(" << x << ", " << y << ")";
            if (numberInk) {
                ASSERT_TRUE(discHolds(480, 360, 20, 20, x, y)) << "ink off the disc at " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(inkOf(big).right - inkOf(big).left, 40) << "a disc of radius 20";
    EXPECT_EQ(inkOf(big).bottom - inkOf(big).top, 40);
    EXPECT_GT(ink.right, ink.left);
}

}  // namespace
}  // namespace ostov::graphics
