#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/palette.h"

namespace ostov::graphics {

// The one graphics mode: 640 x 480 pixels in 16 colours, square pixels.
inline constexpr uint16_t ModeWidth = 640;
inline constexpr uint16_t ModeHeight = 480;
inline constexpr uint16_t AspectRatio = 10000;  // vertical : horizontal, in ten-thousandths

// How outtextxy places a text on its point, per axis.
enum class Justify : uint8_t { Start = 0, Centre = 1, End = 2 };

// Line widths as setLineStyle takes them: 1, 2 or 3 pixels (times m in a view).
inline constexpr uint8_t NormalWidth = 1;
inline constexpr uint8_t MediumWidth = 2;
inline constexpr uint8_t ThickWidth = 3;

// Line styles as setLineStyle takes them: solid, or dashed, a dash and a gap
// DashLength pixels long each (m times as long in a view) along the line
// from its end with the lower coordinate on its longer axis, or dotted the
// same way with DotLength.
inline constexpr uint8_t SolidLine = 0;
inline constexpr uint8_t DottedLine = 1;
inline constexpr uint8_t DashedLine = 3;
inline constexpr uint8_t DashLength = 4;
inline constexpr uint8_t DotLength = 2;

// The dash length of a line of that style in mode pixels, 0 for a solid one.
constexpr uint8_t dashLengthOf(bool dashed, bool dotted) { return dashed ? DashLength : dotted ? DotLength : 0; }

// One drawing call as it was made, in mode coordinates, so that a view can
// draw it anew at its own resolution. A LineLabel is a text on a box
// of index 0 that belongs to a line: each view places it on that line at its
// own resolution, clear of the discs, the captions and the labels placed
// before it, or leaves it out (see outTextLine).
struct DrawCall {
    enum class Kind : uint8_t { Line, Disc, Text, LineLabel };
    static constexpr uint8_t TextCapacity = 8;

    Kind kind = Kind::Line;
    uint8_t colour = 0;                   // the line, the disc's outline, the text
    uint8_t fillColour = 0;               // Disc: its interior; LineLabel: its box
    uint8_t thickness = NormalWidth;      // Line
    int16_t x1 = 0, y1 = 0;               // Line, LineLabel: one end of the line; Disc: the centre; Text: its point
    int16_t x2 = 0, y2 = 0;               // Line, LineLabel: the other end; Disc: the horizontal and vertical radius
    Justify horizontal = Justify::Start;  // Text; a LineLabel is centred on its point
    Justify vertical = Justify::Start;    // Text
    // Line; one byte for both, 24 bytes a call.
    bool dashed : 1 = false;
    bool dotted : 1 = false;  // when not dashed
    uint8_t textLength = 0;
    std::array<char, TextCapacity> text{};  // printable ASCII, the first textLength of them
};

// A line of text centred in the margin above or below the ring of discs, in
// code page 866, in the font magnified as the numbers are. The margin runs
// from the picture's edge to `ringEdge` (the ring's topmost or lowest y, in
// mode coordinates) less the radius of a disc there; a view whose margin is
// too low for the text and its magnification in pixels either side squeezes
// the ring's rows towards the middle until it is not.
struct Caption {
    enum class Place : uint8_t { Top, Bottom };
    static constexpr uint8_t TextCapacity = 80;

    uint8_t colour = 0;
    int16_t ringEdge = 0;
    uint16_t discRadius = 0;
    uint8_t textLength = 0;  // 0: no caption there
    std::array<char, TextCapacity> text{};
};
inline constexpr uint8_t CaptionPlaces = 2;  // one for each Caption::Place

// What the colours and styles of a picture's lines mean, in a corner that the
// ring of discs leaves free: each row a short stroke drawn as those lines
// are, then its meaning in code page 866, in the font magnified as the
// labels are. Every view places it at its own size where it meets no disc
// and no caption, and keeps the labels off it; where no corner is free it
// is left out.
struct Legend {
    struct Row {
        static constexpr uint8_t TextCapacity = 16;
        uint8_t colour = 0;  // the stroke's
        uint8_t thickness = NormalWidth;
        bool dashed = false;
        bool dotted = false;
        uint8_t textLength = 0;
        std::array<char, TextCapacity> text{};
    };
    static constexpr uint8_t RowCapacity = 4;

    uint8_t textColour = 0;
    uint8_t rowCount = 0;
    std::array<Row, RowCapacity> rows{};
};

// What the method chose from at a growth's step, for a front end to list as
// text beside the picture where the window leaves room for it: a heading (code
// page 866) and the edges in the method's order, each marked and in the colour
// of its line. A front end shows as many as fit, the chosen one among them.
struct WorkingData {
    enum class Mark : uint8_t {
        Chosen,       // the step's edge
        Offered,      // one it could have been chosen from (Prim's: leaving the tree)
        Taken,        // in the tree (or forest) before the step
        ClosesCycle,  // passed over, as both ends were in one tree
        ToCome,       // not looked at yet
    };
    struct Edge {
        uint8_t from = 0, to = 0;
        uint16_t weight = 0;
        Mark mark = Mark::Offered;
        uint8_t colour = 0;
    };
    static constexpr uint16_t EdgeCapacity = 1770;  // every pair of 60 vertices, every edge one pass may type
    static constexpr uint8_t HeadingCapacity = 16;

    uint8_t headingLength = 0;  // 0: no working data
    std::array<char, HeadingCapacity> heading{};
    uint16_t edgeCount = 0;
    std::array<Edge, EdgeCapacity> edges{};
};

// What was drawn in the graphics mode since initgraph: the calls, the
// captions, the legend, the working data and the colour that index 0 shows. Every view and file draws it
// anew from these at its own size (graphics::replay).
struct Drawing {
    // 1770 lines, 60 discs, 60 numbers and a weight on each of the 1770 pairs at most.
    static constexpr uint16_t CallCapacity = 8192;

    std::array<DrawCall, CallCapacity> calls{};
    uint16_t callCount = 0;
    bool callsOverflowed = false;  // calls were made after the list was full, and are lost
    uint8_t background = 0;        // the palette colour that index 0 shows (setbkcolor)
    // The palette colour that each other index shows (setpalette).
    std::array<uint8_t, 16> shown{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    uint32_t revision = 0;                          // changes with every drawing call, so a view knows it is stale
    std::array<Caption, CaptionPlaces> captions{};  // by Caption::Place
    Legend legend{};
    WorkingData working{};
    uint8_t growthStep = 0;   // the step of a growth it shows, from 1; 0 for a whole picture
    bool shownAgain = false;  // a whole picture shown before in its pass, not a new one
    // A question's picture: the question is asked on the text screen's last
    // row, which a view shows as text on the window's last row, under the
    // picture. It is only looked at while answering: never saved, no number.
    bool question = false;

    // The palette as the drawing shows it: the default one, with entry 0 the background colour.
    Palette shownPalette() const {
        Palette palette{};
        for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = VgaPalette[shown[i] & 0x0F];
        palette[0] = VgaPalette[background & 0x0F];
        return palette;
    }
};

}  // namespace ostov::graphics
