#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/line_label.h"

namespace ostov::graphics {
namespace {

class Scale {
public:
    explicit Scale(uint16_t canvasWidth) : factor_(static_cast<double>(canvasWidth) / ModeWidth) {}

    int32_t operator()(int16_t coordinate) const { return static_cast<int32_t>(std::lround(coordinate * factor_)); }

    // A disc that had a size keeps at least one pixel of radius, so no vertex
    // shrinks to a dot on a small canvas.
    int32_t radius(int16_t r) const { return r <= 0 ? 0 : std::max<int32_t>((*this)(r), 1); }

private:
    double factor_;
};

// Lines, discs and their labels as scaled; texts keep their size, so a
// line's label is placed anew among the discs as they are drawn here.
void replayCall(const DrawCall& call, const Scale& scale, Canvas canvas, std::vector<DiscShape>& discs) {
    const std::string_view text(call.text.data(), std::min<uint8_t>(call.textLength, DrawCall::TextCapacity));
    switch (call.kind) {
        case DrawCall::Kind::Line:
            drawLine(canvas, scale(call.x1), scale(call.y1), scale(call.x2), scale(call.y2), call.colour);
            break;
        case DrawCall::Kind::Disc: {
            const DiscShape disc{scale(call.x1), scale(call.y1), scale.radius(call.x2), scale.radius(call.y2)};
            drawDisc(canvas, disc.cx, disc.cy, disc.rx, disc.ry, call.colour, call.fillColour);
            discs.push_back(disc);
            break;
        }
        case DrawCall::Kind::Text:
            drawText(canvas, scale(call.x1), scale(call.y1), text, call.horizontal, call.vertical, call.colour);
            break;
        case DrawCall::Kind::LineLabel: {
            const GridPoint at =
                placeLineLabel(scale(call.x1), scale(call.y1), scale(call.x2), scale(call.y2), text.size(), discs);
            drawLineLabel(canvas, at.x, at.y, text, call.colour, call.fillColour);
            break;
        }
    }
}

}  // namespace

void replay(const Picture& picture, Canvas canvas) {
    std::fill(canvas.pixels.begin(), canvas.pixels.end(), uint8_t{0});
    const Scale scale(canvas.width);
    const uint16_t count = std::min(picture.callCount, Picture::CallCapacity);
    std::vector<DiscShape> discs;
    for (uint16_t i = 0; i < count; ++i) replayCall(picture.calls[i], scale, canvas, discs);
}

}  // namespace ostov::graphics
