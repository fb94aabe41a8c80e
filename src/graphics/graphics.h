#pragma once

#include <cstdint>
#include <string_view>

#include "console/colours.h"
#include "console/console.h"
#include "graphics/display.h"
#include "graphics/line_label.h"
#include "graphics/picture.h"

namespace ostov::graphics {

// The graphics interface that the picture draws through, with the calls'
// own names. It starts not started; initgraph starts it on the display when
// the display can show pictures, closegraph returns to text mode. A drawing
// call made while it is not started writes the error line through the
// console and stops the program with exit code 1.
class Graphics {
public:
    // The error line of a drawing call made while not started.
    static constexpr std::string_view NotStartedMessage = "BGI Error: Graphics not initialized (use InitGraph)";

    Graphics(Console& console, Display& display);

    // driver 0 asks for auto-detection; mode receives the mode chosen. The
    // path names where driver files would be looked for; none is read.
    void initgraph(int16_t& driver, int16_t& mode, std::string_view path);
    int16_t getmaxx() const;
    int16_t getmaxy() const;
    void setbkcolor(uint8_t colour);
    void setcolor(uint8_t colour);
    // Only the thickness counts: NormalWidth or ThickWidth (any other leaves it).
    void setlinestyle(uint8_t lineStyle, uint16_t pattern, uint8_t thickness);
    void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void settextjustify(uint8_t horizontal, uint8_t vertical);
    void setfillstyle(uint8_t pattern, uint8_t colour);
    // Angles in degrees; 0 to 360 is the full disc.
    void pieslice(int16_t x, int16_t y, int16_t startAngle, int16_t endAngle, uint16_t radius);
    void outtextxy(int16_t x, int16_t y, std::string_view text);
    // The label of the line between two points: the text (its first
    // DrawCall::TextCapacity characters) in the current colour on a box of
    // index 0, centred on the line's point nearest its middle where the box
    // meets no disc drawn since initgraph, no caption and no label placed
    // before; left out where every point's box meets one. Views at other
    // resolutions place it anew the same way.
    void outtextline(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view text);
    // A caption (code page 866) in the current colour, in the margin between
    // the picture's edge and ringEdge less discRadius; made before anything
    // is drawn, so that every view draws it first.
    void outcaption(Caption::Place place, int16_t ringEdge, uint16_t discRadius, std::string_view text);
    void closegraph();

    // The picture shows step `step` of a growth (0: a whole picture); a new
    // initgraph makes it whole again.
    void setgrowthstep(uint8_t step);
    // Hands the picture as it stands to the display to keep, where the
    // display keeps pictures (keepspictures).
    bool keepspictures() const { return display_.keepsPictures(); }
    void keeppicture();

    bool started() const { return started_; }
    const Picture& picture() const { return picture_; }

private:
    void requireStarted();
    void record(const DrawCall& call);
    static void keepText(DrawCall& call, std::string_view text);

    Console& console_;
    Display& display_;
    bool started_ = false;
    Picture picture_{};
    // What the labels of lines keep off: the discs, the captions and the labels placed.
    LabelPlacer labels_;
    uint8_t colour_ = colourCode(Colour::White);
    uint8_t fillPattern_ = 1;
    uint8_t fillColour_ = colourCode(Colour::White);
    uint8_t thickness_ = NormalWidth;
    Justify horizontal_ = Justify::Start;
    Justify vertical_ = Justify::Start;
};

}  // namespace ostov::graphics
