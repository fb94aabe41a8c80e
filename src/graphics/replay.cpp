/*
 * Plays a drawing's recorded calls onto a target of a given size, with one ViewScale turning the
 * mode's coordinates into the target's. Captions go first, then the legend, then the calls in
 * recorded order, while a LabelPlacer gathers the obstacles they leave. A line's label therefore
 * avoids only the discs and labels recorded before it, besides the captions and the legend, so
 * discs have to be recorded ahead of the labels that must clear them. The canvas version clears
 * the pixels and then takes the same path.
 */
#include "graphics/replay.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/view_scale.h"

namespace ostov::graphics {
namespace {

constexpr uint16_t CallsBetweenChecks = 64;

// The view points into the call, so it lasts no longer than the drawing. A textLength above
// TextCapacity is cut to it.
std::string_view textOf(const DrawCall& call) {
    return {call.text.data(), std::min<uint8_t>(call.textLength, DrawCall::TextCapacity)};
}

class CanvasTarget final : public ReplayTarget {
public:
    explicit CanvasTarget(Canvas canvas) : canvas_(canvas) {}

    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour, uint16_t width, uint16_t dash) override {
        drawLine(canvas_, x1, y1, x2, y2, colour, width, dash);
    }
    void disc(const DiscShape& disc, uint8_t outline, uint8_t fill) override {
        drawDisc(canvas_, disc.cx, disc.cy, disc.rx, disc.ry, outline, fill);
    }
    void text(int32_t x, int32_t y, std::string_view text, Justify horizontal, Justify vertical, uint8_t colour,
              uint8_t m) override {
        drawText(canvas_, x, y, text, horizontal, vertical, colour, m);
    }
    void label(int32_t x, int32_t y, std::string_view text, uint8_t colour, uint8_t boxColour, uint8_t m) override {
        drawLineLabel(canvas_, x, y, text, colour, boxColour, m);
    }

private:
    Canvas canvas_;
};

// A disc call keeps its centre in x1, y1 and its radii in x2, y2. A squeeze moves the centre's row
// but leaves both radii alone, so discs keep their shape.
DiscShape scaledDisc(const DrawCall& call, const ViewScale& scale) {
    return {scale.x(call.x1), scale.y(call.y1), scale.radius(call.x2), scale.radius(call.y2)};
}

// The legend where placeLegend puts it among every disc of the drawing and
// the captions' boxes; the box it takes, if any.
std::optional<LabelBox> replayLegend(const Drawing& drawing, const ViewScale& scale, uint16_t width, uint16_t height,
                                     const std::vector<LabelBox>& captions, ReplayTarget& target) {
    const Legend& legend = drawing.legend;
    if (legend.rowCount == 0) return std::nullopt;
    std::vector<DiscShape> discs;
    // The legend is placed before any call is replayed, so the discs are gathered here from the
    // whole drawing rather than taken from the label placer, which has none yet.
    for (uint16_t i = 0; i < std::min(drawing.callCount, Drawing::CallCapacity); ++i) {
        if (drawing.calls[i].kind == DrawCall::Kind::Disc) discs.push_back(scaledDisc(drawing.calls[i], scale));
    }
    const std::optional<LegendSpot> spot = placeLegend(legend, scale.m(), width, height, {discs, captions});
    if (!spot) return std::nullopt;  // no corner free
    for (uint8_t i = 0; i < std::min(legend.rowCount, Legend::RowCapacity); ++i) {
        const Legend::Row& row = legend.rows[i];
        const int32_t y = spot->firstRowY + i * spot->rowPitch;
        // Strokes and texts take the spot's magnification, not the scale's, because placeLegend
        // may have gone smaller to find a free corner.
        target.line(spot->strokeLeft, y, spot->strokeRight, y, row.colour,
                    static_cast<uint16_t>(row.thickness * spot->magnification),
                    static_cast<uint16_t>(dashLengthOf(row.dashed, row.dotted) * spot->magnification));
        target.text(spot->textLeft, y, std::string_view(row.text.data(), row.textLength), Justify::Start,
                    Justify::Centre, legend.textColour, spot->magnification);
    }
    return spot->box;
}

}  // namespace

void replayOnto(const Drawing& drawing, uint16_t width, uint16_t height, ReplayTarget& target, const StopCheck& check) {
    // The squeeze is measured against a plain scale of the same width, then built into the scale
    // used from here on. At width 1280, m is (1280 + 320) / 640 = 2 in whole numbers.
    const ViewScale scale(width, captionSqueeze(drawing.captions, ViewScale(width), width, height));
    const uint16_t count = std::min(drawing.callCount, Drawing::CallCapacity);
    LabelPlacer labels(width, height, scale.m());
    std::vector<LabelBox> captionBoxes;
    for (uint8_t place = 0; place < CaptionPlaces; ++place) {
        const Caption& caption = drawing.captions[place];
        if (caption.textLength == 0) continue;
        const CaptionSpot spot = captionSpot(caption, static_cast<Caption::Place>(place), scale.y(caption.ringEdge),
                                             scale.radius(caption.discRadius), width, height, scale.m());
        target.text(spot.x, spot.y, std::string_view(caption.text.data(), caption.textLength), Justify::Centre,
                    Justify::Centre, caption.colour, spot.magnification);
        // The gap is the scale's m even where the caption itself had to be drawn smaller. The same
        // widened box then holds off both the legend and the labels.
        captionBoxes.push_back(spacedBox(spot.box, scale.m()));
        labels.addBox(captionBoxes.back());
    }
    if (const std::optional<LabelBox> legend = replayLegend(drawing, scale, width, height, captionBoxes, target)) {
        labels.addBox(spacedBox(*legend, scale.m()));
    }
    for (uint16_t i = 0; i < count; ++i) {
        // A view of the largest size draws some 100 calls a millisecond.
        if (check && i % CallsBetweenChecks == CallsBetweenChecks - 1) check();
        const DrawCall& call = drawing.calls[i];
        const std::string_view text = textOf(call);
        switch (call.kind) {
            case DrawCall::Kind::Line:
                target.line(scale.x(call.x1), scale.y(call.y1), scale.x(call.x2), scale.y(call.y2), call.colour,
                            static_cast<uint16_t>(call.thickness * scale.m()),
                            static_cast<uint16_t>(dashLengthOf(call.dashed, call.dotted) * scale.m()));
                break;
            case DrawCall::Kind::Disc: {
                const DiscShape disc = scaledDisc(call, scale);
                target.disc(disc, call.colour, call.fillColour);
                labels.addDisc(disc);
                break;
            }
            // A text is not added to the placer, so later labels are not kept off it unless an
            // obstacle such as a disc covers it.
            case DrawCall::Kind::Text:
                target.text(scale.x(call.x1), scale.y(call.y1), text, call.horizontal, call.vertical, call.colour,
                            scale.m());
                break;
            case DrawCall::Kind::LineLabel: {
                const auto at =
                    labels.place(scale.x(call.x1), scale.y(call.y1), scale.x(call.x2), scale.y(call.y2), text.size());
                // A label left out adds no box either, so it takes no room from those after it.
                if (!at) break;  // no room on its line
                target.label(at->x, at->y, text, call.colour, call.fillColour, scale.m());
                // Only the placed label's box is widened, and the next one is tested with its
                // plain box, so the gap between them is at least m and not 2m.
                labels.addBox(spacedBox(labelBox(at->x, at->y, text.size(), scale.m()), scale.m()));
                break;
            }
        }
    }
}

void replay(const Drawing& drawing, Canvas canvas, const StopCheck& check) {
    // Targets only draw over what is there, so old pixels would show through wherever no call
    // reaches.
    std::fill(canvas.pixels.begin(), canvas.pixels.end(), uint8_t{0});
    CanvasTarget target(canvas);
    replayOnto(drawing, canvas.width, canvas.height, target, check);
}

}  // namespace ostov::graphics
