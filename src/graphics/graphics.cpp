/*
 * Turns drawing calls into records of one Drawing instead of painting pixels. A successful
 * initgraph must come first: it opens the display, empties the Drawing, resets the pen and hands
 * the Drawing to the display. Later calls either change the pen (colour, line style, fill,
 * justification) or copy what they need of it into a record, caption or legend row, so a pen
 * change affects only what comes after it. Additions to the picture raise drawing_.revision, by
 * which a reader of the Drawing can tell that it has changed. Texts and lists have fixed
 * capacities, and what goes past them is cut or dropped.
 */
#include "graphics/graphics.h"

#include <algorithm>
#include <cstdint>

#include "console/program_stop.h"

namespace ostov::graphics {
namespace {

constexpr uint8_t SolidFill = 1;
constexpr uint8_t EmptyFill = 0;  // fills with the background
constexpr uint8_t ColourMask = 0x0F;

}  // namespace

// Both are kept by reference, so the console and the display must outlive this object.
Graphics::Graphics(Console& console, Display& display) : console_(console), display_(display) {}

void Graphics::initgraph(int16_t, int16_t, std::string_view) {
    // A second initgraph while started starts afresh on the display already open.
    if (!started_ && !display_.open()) return;
    // Reached only with an open display. After a failed open started_ stays false, and the next
    // drawing call stops the program in requireStarted.
    started_ = true;
    // Zeroing the count empties the list; the old records stay in the array until later calls
    // overwrite them.
    drawing_.callCount = 0;
    drawing_.callsOverflowed = false;
    drawing_.background = 0;
    // Each index shows its own colour again, which undoes the setpalette calls of the picture
    // before.
    for (uint8_t i = 0; i < drawing_.shown.size(); ++i) drawing_.shown[i] = i;
    drawing_.captions = {};
    drawing_.legend = {};
    drawing_.working.headingLength = 0;
    drawing_.working.edgeCount = 0;
    drawing_.growthStep = 0;
    drawing_.shownAgain = false;
    drawing_.question = false;
    thickness_ = NormalWidth;
    dashed_ = false;
    dotted_ = false;
    // Counted on from the last picture, not set back to 0, so the new picture does not repeat the
    // number just used.
    ++drawing_.revision;
    colour_ = colourCode(Colour::White);
    fillPattern_ = SolidFill;
    fillColour_ = colourCode(Colour::White);
    horizontal_ = Justify::Start;
    vertical_ = Justify::Start;
    display_.show(drawing_);
}

int16_t Graphics::getmaxx() const { return ModeWidth - 1; }
int16_t Graphics::getmaxy() const { return ModeHeight - 1; }

void Graphics::setbkcolor(uint8_t colour) {
    requireStarted();
    drawing_.background = colour & ColourMask;
    ++drawing_.revision;  // the shown palette changed
}

void Graphics::setpalette(uint8_t index, uint8_t colour) {
    requireStarted();
    // The background has a field of its own, so index 0 goes there and not into the shown table.
    if (index == 0) return setbkcolor(colour);
    // Records hold colour indexes, so a change here recolours earlier calls without touching them.
    // Only the low four bits count: index 18 is entry 2.
    drawing_.shown[index & ColourMask] = colour & ColourMask;
    ++drawing_.revision;
}

void Graphics::setcolor(uint8_t colour) {
    requireStarted();
    colour_ = colour & ColourMask;
}

void Graphics::setLineStyle(uint8_t lineStyle, uint16_t, uint8_t thickness) {
    requireStarted();
    // Both flags are set anew on each call, so a solid style clears them.
    dashed_ = lineStyle == DashedLine;
    dotted_ = lineStyle == DottedLine;
    if (thickness == NormalWidth || thickness == MediumWidth || thickness == ThickWidth) thickness_ = thickness;
}

void Graphics::line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    requireStarted();
    record({.kind = DrawCall::Kind::Line,
            .colour = colour_,
            .thickness = thickness_,
            .x1 = x1,
            .y1 = y1,
            .x2 = x2,
            .y2 = y2,
            .dashed = dashed_,
            .dotted = dotted_});
}

void Graphics::settextjustify(uint8_t horizontal, uint8_t vertical) {
    requireStarted();
    // Values other than 0, 1 and 2 leave that axis as it was.
    if (horizontal <= static_cast<uint8_t>(Justify::End)) horizontal_ = static_cast<Justify>(horizontal);
    if (vertical <= static_cast<uint8_t>(Justify::End)) vertical_ = static_cast<Justify>(vertical);
}

void Graphics::setfillstyle(uint8_t pattern, uint8_t colour) {
    requireStarted();
    fillPattern_ = pattern;
    fillColour_ = colour & ColourMask;
}

void Graphics::pieslice(int16_t x, int16_t y, int16_t, int16_t, uint16_t radius) {
    requireStarted();
    // Every slice is drawn as the full disc: the picture only ever asks for
    // 0 to 360, so a true sector would be code nobody runs.
    const auto rx = static_cast<int16_t>(std::min<uint32_t>(radius, INT16_MAX));
    // AspectRatio counts ten-thousandths, and the division rounds down. The radius is widened to
    // 32 bits before it is multiplied, and the result is capped because a radius of up to 65535
    // need not fit the record's int16_t.
    const auto ry = static_cast<int16_t>(std::min<uint32_t>(uint32_t{radius} * AspectRatio / 10000, INT16_MAX));
    // Patterns other than empty are drawn solid.
    const uint8_t fill = fillPattern_ == EmptyFill ? 0 : fillColour_;
    // For a disc, x2 and y2 hold the two radii, not a second point.
    record({.kind = DrawCall::Kind::Disc, .colour = colour_, .fillColour = fill, .x1 = x, .y1 = y, .x2 = rx, .y2 = ry});
}

void Graphics::outtextxy(int16_t x, int16_t y, std::string_view text) {
    requireStarted();
    DrawCall call{.kind = DrawCall::Kind::Text,
                  .colour = colour_,
                  .x1 = x,
                  .y1 = y,
                  .horizontal = horizontal_,
                  .vertical = vertical_};
    keepText(call, text);
    record(call);
}

void Graphics::outTextLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view text) {
    requireStarted();
    // Centred whatever settextjustify last set; fillColour is the index of the box behind the
    // text.
    DrawCall call{.kind = DrawCall::Kind::LineLabel,
                  .colour = colour_,
                  .fillColour = 0,
                  .x1 = x1,
                  .y1 = y1,
                  .x2 = x2,
                  .y2 = y2,
                  .horizontal = Justify::Centre,
                  .vertical = Justify::Centre};
    keepText(call, text);
    record(call);
}

void Graphics::outCaption(Caption::Place place, int16_t ringEdge, uint16_t discRadius, std::string_view text) {
    requireStarted();
    // There is one slot for each place, so a second caption there replaces the first.
    Caption& caption = drawing_.captions[static_cast<uint8_t>(place)];
    caption.colour = colour_;
    caption.ringEdge = ringEdge;
    caption.discRadius = discRadius;
    // Cut before the cast: a length of 256 cast straight to uint8_t would become 0.
    caption.textLength = static_cast<uint8_t>(std::min<size_t>(text.size(), Caption::TextCapacity));
    std::copy_n(text.begin(), caption.textLength, caption.text.begin());
    ++drawing_.revision;
}

void Graphics::addLegendRow(uint8_t strokeColour, std::string_view text) {
    requireStarted();
    Legend& legend = drawing_.legend;
    if (legend.rowCount == Legend::RowCapacity) return;
    Legend::Row& row = legend.rows[legend.rowCount++];
    row.colour = strokeColour & ColourMask;
    row.thickness = thickness_;
    row.dashed = dashed_;
    row.dotted = dotted_;
    row.textLength = static_cast<uint8_t>(std::min<size_t>(text.size(), Legend::Row::TextCapacity));
    std::copy_n(text.begin(), row.textLength, row.text.begin());
    // One colour serves the whole legend, so the row added last decides it for the earlier rows
    // too.
    legend.textColour = colour_;
    ++drawing_.revision;
}

void Graphics::setWorkingHeading(std::string_view text) {
    requireStarted();
    WorkingData& working = drawing_.working;
    working.headingLength = static_cast<uint8_t>(std::min<size_t>(text.size(), WorkingData::HeadingCapacity));
    std::copy_n(text.begin(), working.headingLength, working.heading.begin());
    ++drawing_.revision;
}

void Graphics::addWorkingEdge(const WorkingData::Edge& edge) {
    requireStarted();
    WorkingData& working = drawing_.working;
    if (working.edgeCount == WorkingData::EdgeCapacity) return;
    working.edges[working.edgeCount++] = edge;
    ++drawing_.revision;
}

void Graphics::closegraph() {
    // Not started, it only blanks the screen: no error, as closing twice is harmless.
    closeUnderText();
    console_.blankScreen();
}

void Graphics::closeUnderText() {
    // Makes a second close harmless. The Drawing itself is left as it was and is emptied only by
    // the next initgraph.
    if (!started_) return;
    display_.close();
    started_ = false;
}

void Graphics::setGrowthStep(uint8_t step) {
    requireStarted();
    drawing_.growthStep = step;
}

void Graphics::setShownAgain() {
    requireStarted();
    drawing_.shownAgain = true;
}

void Graphics::setQuestion() {
    requireStarted();
    drawing_.question = true;
    ++drawing_.revision;
}

void Graphics::keepDrawing() {
    requireStarted();
    display_.keep(drawing_);
}

void Graphics::keepText(DrawCall& call, std::string_view text) {
    // The record keeps what the font draws: the first few characters, a
    // character outside printable ASCII as the blank it is drawn as.
    call.textLength = static_cast<uint8_t>(std::min<size_t>(text.size(), DrawCall::TextCapacity));
    for (uint8_t i = 0; i < call.textLength; ++i) {
        const char ch = text[i];
        // A byte from 0x80 up is negative where char is signed and above '~' where it is unsigned,
        // so it becomes a blank either way.
        call.text[i] = ch >= ' ' && ch <= '~' ? ch : ' ';
    }
}

void Graphics::requireStarted() {
    if (started_) return;
    console_.writeText(NotStartedMessage, 0);
    console_.writeLine();
    // Thrown before the caller has changed any state, which is why each caller makes this check
    // first.
    throw ProgramStop(ExitCode::GraphicsNotStarted);
}

void Graphics::record(const DrawCall& call) {
    // A full list keeps its first CallCapacity records and drops the new one; the flag tells a
    // reader that the picture is incomplete.
    if (drawing_.callCount < Drawing::CallCapacity) {
        drawing_.calls[drawing_.callCount++] = call;
    } else {
        drawing_.callsOverflowed = true;
    }
    ++drawing_.revision;
}

}  // namespace ostov::graphics
