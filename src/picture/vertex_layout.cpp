#include "picture/vertex_layout.h"

#include <cmath>
#include <numbers>

namespace ostov {
namespace {

// The 16-bit coordinate keeps the low bits of the sum, whatever the offset.
int16_t offsetCoordinate(uint16_t centre, double offset) {
    return static_cast<int16_t>(static_cast<int32_t>(centre) + static_cast<int32_t>(std::lround(offset)));
}

}  // namespace

VertexPoints layoutVertices(uint8_t vertexCount, int16_t maxX, int16_t maxY) {
    const auto cx = static_cast<uint16_t>(maxX / 2);
    const auto cy = static_cast<uint16_t>(maxY / 2);
    const auto radius = static_cast<uint16_t>(cy - RingMargin);
    const double step = 2 * std::numbers::pi / vertexCount;
    // Accumulated, not recomputed from i: where an offset lies near a half,
    // the centre follows the rounding of this sum.
    double theta = 0;
    VertexPoints points{};
    for (uint16_t i = 1; i <= vertexCount; ++i) {
        points[i].x = offsetCoordinate(cx, radius * std::cos(theta) * WidthStretch);
        points[i].y = offsetCoordinate(cy, radius * std::sin(theta));
        theta += step;
    }
    return points;
}

int16_t ringTop(int16_t maxY) { return static_cast<int16_t>(maxY / 2 - (maxY / 2 - RingMargin)); }

int16_t ringBottom(int16_t maxY) { return static_cast<int16_t>(maxY / 2 + (maxY / 2 - RingMargin)); }

}  // namespace ostov
