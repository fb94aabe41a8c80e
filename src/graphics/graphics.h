#pragma once

#include <cstdint>
#include <string_view>

#include "console/colours.h"
#include "console/console.h"
#include "graphics/display.h"
#include "graphics/drawing.h"

namespace ostov::graphics {

// The graphics interface that the picture draws through. The calls the
// picture was first drawn with keep their own lower-case names; those added
// since (setLineStyle, outTextLine, outCaption, addLegendRow, setWorkingHeading,
// addWorkingEdge, setGrowthStep, setShownAgain, keepDrawing, setQuestion,
// closeUnderText) are named as the rest of the program. It starts not started;
// initgraph starts it on the display when the display can show pictures,
// closegraph returns to text mode. A drawing call made while it is not
// started writes the error line through the console and stops the program
// with exit code 1.
class Graphics {
public:
    // The error line of a drawing call made while not started.
    static constexpr std::string_view NotStartedMessage = "BGI Error: Graphics not initialized (use InitGraph)";

    Graphics(Console& console, Display& display);

    // The arguments of the classic call: the driver (0, auto-detection), the
    // mode and the directory of the driver files. There is one driver, one
    // mode and no driver file, so none of them changes anything, and nothing
    // is handed back in them: a failed start shows at the first drawing call.
    void initgraph(int16_t driver, int16_t mode, std::string_view driverPath);
    int16_t getmaxx() const;
    int16_t getmaxy() const;
    void setbkcolor(uint8_t colour);
    // The palette colour that index shows from now on, in what is drawn
    // before it too; index 0 is the background's (setbkcolor).
    void setpalette(uint8_t index, uint8_t colour);
    void setcolor(uint8_t colour);
    // DashedLine dashes the lines drawn after it, DottedLine dots them, any other style draws them
    // solid; the thickness is NormalWidth, MediumWidth or ThickWidth (any
    // other leaves it); the pattern is not used.
    void setLineStyle(uint8_t lineStyle, uint16_t pattern, uint8_t thickness);
    void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void settextjustify(uint8_t horizontal, uint8_t vertical);
    void setfillstyle(uint8_t pattern, uint8_t colour);
    // Angles in degrees; 0 to 360 is the full disc.
    void pieslice(int16_t x, int16_t y, int16_t startAngle, int16_t endAngle, uint16_t radius);
    // The text's first DrawCall::TextCapacity characters, a character
    // outside printable ASCII as a blank.
    void outtextxy(int16_t x, int16_t y, std::string_view text);
    // The label of the line between two points: the text (its first
    // DrawCall::TextCapacity characters) in the current colour on a box of
    // index 0, centred on the line's point nearest its middle where the box
    // meets no disc drawn since initgraph and keeps a pixel (m in a view)
    // from the captions and the labels placed before; left out where no
    // point's box does. Each view places it so at its own resolution.
    void outTextLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view text);
    // A caption (code page 866) in the current colour, in the margin between
    // the picture's edge and ringEdge less discRadius; every view draws the
    // captions first.
    void outCaption(Caption::Place place, int16_t ringEdge, uint16_t discRadius, std::string_view text);
    // A row of the legend (code page 866, its first Legend::Row::TextCapacity
    // characters): a stroke in strokeColour and the current line style, the
    // text in the current colour, which all its rows take. Rows past
    // Legend::RowCapacity are left out.
    void addLegendRow(uint8_t strokeColour, std::string_view text);
    // The working data beside the picture: its heading (code page 866, its
    // first WorkingData::HeadingCapacity characters), then its edges in
    // order; edges past WorkingData::EdgeCapacity are left out.
    void setWorkingHeading(std::string_view text);
    void addWorkingEdge(const WorkingData::Edge& edge);
    void closegraph();
    // Whether initgraph started it: false where the display cannot show pictures.
    bool started() const { return started_; }

    // The picture shows step `step` of a growth (0: a whole picture); a new
    // initgraph makes it whole again.
    void setGrowthStep(uint8_t step);
    // The picture is one shown before in this pass (the tree again, after a
    // step back), not a new one; a new initgraph makes it new again.
    void setShownAgain();
    // Hands the drawing as it stands to the display to keep, where the
    // display keeps drawings (keepsDrawings).
    bool keepsDrawings() const { return display_.keepsDrawings(); }
    void keepDrawing();
    // The picture is a question's (Drawing::question), where the display
    // shows questions; a new initgraph makes it a plain picture again.
    bool showsQuestions() const { return display_.showsQuestions(); }
    void setQuestion();
    // Back to the text screen as it stands, unlike closegraph, which blanks
    // it: a question's picture leaves the text it was asked over.
    void closeUnderText();

    const Drawing& drawing() const { return drawing_; }

private:
    void requireStarted();
    void record(const DrawCall& call);
    static void keepText(DrawCall& call, std::string_view text);

    Console& console_;
    Display& display_;
    bool started_ = false;
    Drawing drawing_{};
    uint8_t colour_ = colourCode(Colour::White);
    uint8_t fillPattern_ = 1;
    uint8_t fillColour_ = colourCode(Colour::White);
    uint8_t thickness_ = NormalWidth;
    bool dashed_ = false;
    bool dotted_ = false;
    Justify horizontal_ = Justify::Start;
    Justify vertical_ = Justify::Start;
};

}  // namespace ostov::graphics
