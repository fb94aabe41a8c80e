#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/line_label.h"
#include "graphics/view_scale.h"

namespace ostov::graphics {
namespace {

// What the labels of lines keep off, at this canvas's size.
struct Obstacles {
    std::vector<DiscShape> discs;
    std::vector<LabelBox> boxes;
};

std::string_view textOf(const DrawCall& call) {
    return {call.text.data(), std::min<uint8_t>(call.textLength, DrawCall::TextCapacity)};
}

void replayCall(const DrawCall& call, const ViewScale& scale, Canvas canvas, Obstacles& obstacles) {
    const std::string_view text = textOf(call);
    switch (call.kind) {
        case DrawCall::Kind::Line:
            drawLine(canvas, scale(call.x1), scale(call.y1), scale(call.x2), scale(call.y2), call.colour,
                     static_cast<uint16_t>(call.thickness * scale.m()));
            break;
        case DrawCall::Kind::Disc: {
            const DiscShape disc{scale(call.x1), scale(call.y1), scale.radius(call.x2), scale.radius(call.y2)};
            drawDisc(canvas, disc.cx, disc.cy, disc.rx, disc.ry, call.colour, call.fillColour);
            obstacles.discs.push_back(disc);
            break;
        }
        case DrawCall::Kind::Text:
            drawText(canvas, scale(call.x1), scale(call.y1), text, call.horizontal, call.vertical, call.colour,
                     scale.m());
            break;
        case DrawCall::Kind::LineLabel: {
            const auto at = placeLineLabel(scale(call.x1), scale(call.y1), scale(call.x2), scale(call.y2), text.size(),
                                           scale.m(), {obstacles.discs, obstacles.boxes});
            if (!at) break;  // no room on its line
            drawLineLabel(canvas, at->x, at->y, text, call.colour, call.fillColour, scale.m());
            obstacles.boxes.push_back(labelBox(at->x, at->y, text.size(), scale.m()));
            break;
        }
    }
}

}  // namespace

void replay(const Picture& picture, Canvas canvas) {
    std::fill(canvas.pixels.begin(), canvas.pixels.end(), uint8_t{0});
    const ViewScale scale(canvas.width);
    const uint16_t count = std::min(picture.callCount, Picture::CallCapacity);
    Obstacles obstacles;
    obstacles.discs.reserve(count);
    obstacles.boxes.reserve(count + picture.captions.size());
    for (uint8_t place = 0; place < picture.captions.size(); ++place) {
        const Caption& caption = picture.captions[place];
        if (caption.textLength == 0) continue;
        const CaptionSpot spot = captionSpot(caption, static_cast<Caption::Place>(place), scale(caption.ringEdge),
                                             scale.radius(caption.discRadius), canvas.width, canvas.height);
        drawText(canvas, spot.x, spot.y, std::string_view(caption.text.data(), caption.textLength), Justify::Centre,
                 Justify::Centre, caption.colour, spot.magnification);
        obstacles.boxes.push_back(spot.box);
    }
    for (uint16_t i = 0; i < count; ++i) replayCall(picture.calls[i], scale, canvas, obstacles);
}

}  // namespace ostov::graphics
