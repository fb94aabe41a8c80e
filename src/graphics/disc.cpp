#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "graphics/canvas.h"

namespace ostov::graphics {
namespace {

// MaxDiscRadius keeps the exact arithmetic below within 64 bits; no canvas
// shows more of a larger disc than a few pixels of its rim anyway.
constexpr int64_t MaxRadius = MaxDiscRadius;

uint64_t squareRootFloor(uint64_t value) {
    auto root = static_cast<uint64_t>(std::sqrt(static_cast<double>(value)));
    while (root * root > value) --root;
    while ((root + 1) * (root + 1) <= value) ++root;
    return root;
}

// The ellipse with semi-axes rx + 1/2 and ry + 1/2: a pixel is inside when
// (2dx)^2 (2ry+1)^2 + (2dy)^2 (2rx+1)^2 <= (2rx+1)^2 (2ry+1)^2. The half
// pixel rounds the rim the way the eye expects (radius 10 reaches the pixels
// at distance 10 and none beyond 10.5), and the bound is never met exactly
// (an odd right side against an even left), so no pixel sits on a tie.
class Ellipse {
public:
    Ellipse(int64_t rx, int64_t ry) : rx_(rx), ry_(ry), a_(2 * rx + 1), b_(2 * ry + 1) {}

    // The largest |dx| inside on row dy, or -1 when the row misses the ellipse.
    int64_t halfWidth(int64_t dy) const {
        if (dy < -ry_ || dy > ry_) return -1;
        const auto rest = static_cast<uint64_t>(b_ * b_ - 4 * dy * dy);
        const uint64_t bound = static_cast<uint64_t>(a_ * a_) * rest;
        return std::min<int64_t>(static_cast<int64_t>(squareRootFloor(bound) / static_cast<uint64_t>(2 * b_)), rx_);
    }

private:
    int64_t rx_, ry_, a_, b_;
};

}  // namespace

bool discHolds(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t x, int32_t y) {
    return std::llabs(int64_t{x} - cx) <= discHalfWidth(rx, ry, int64_t{y} - cy);
}

int64_t discHalfWidth(int32_t rx, int32_t ry, int64_t dy) {
    return Ellipse(std::clamp<int64_t>(rx, 0, MaxRadius), std::clamp<int64_t>(ry, 0, MaxRadius)).halfWidth(dy);
}

void drawDisc(Canvas canvas, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t outline, uint8_t fill) {
    const int64_t radiusX = std::clamp<int64_t>(rx, 0, MaxRadius);
    const int64_t radiusY = std::clamp<int64_t>(ry, 0, MaxRadius);
    const Ellipse ellipse(radiusX, radiusY);

    const int64_t top = std::max<int64_t>(int64_t{cy} - radiusY, 0);
    const int64_t bottom = std::min<int64_t>(int64_t{cy} + radiusY, int64_t{canvas.height} - 1);
    for (int64_t y = top; y <= bottom; ++y) {
        const int64_t dy = y - cy;
        const int64_t half = ellipse.halfWidth(dy);
        // Interior: pixels whose four neighbours are all inside; the rest of
        // the row is the outline, a ring one pixel thick.
        const int64_t inner = std::min({half - 1, ellipse.halfWidth(dy - 1), ellipse.halfWidth(dy + 1)});
        if (inner < 0) {
            canvas.fillRow(y, cx - half, cx + half, outline);
            continue;
        }
        canvas.fillRow(y, cx - half, cx - inner - 1, outline);
        canvas.fillRow(y, cx - inner, cx + inner, fill);
        canvas.fillRow(y, cx + inner + 1, cx + half, outline);
    }
}

}  // namespace ostov::graphics
