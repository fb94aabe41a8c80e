#include <algorithm>
#include <cstdint>

#include "graphics/canvas.h"

namespace ostov::graphics {
namespace {

// One line walked along its major axis from its lower end, so that both
// directions of the same line step alike. The minor offset after i steps is
// floor((2 * i * minorSpan + majorSpan) / (2 * majorSpan)): the ideal offset
// rounded to nearest, a tie going to the larger offset.
struct Walk {
    int64_t majorStart = 0;
    int64_t majorEnd = 0;
    int64_t minorStart = 0;
    int64_t minorStep = 1;  // +1 or -1
    uint64_t majorSpan = 0;
    uint64_t minorSpan = 0;
};

// Calls plot(major, minor) for the pixels whose major coordinate lies in
// [0, majorLimit) and stops once the minor coordinate has left [0, minorLimit)
// for good, so a line far off the canvas costs at most the canvas size.
template <typename Plot>
void walk(const Walk& w, int64_t majorLimit, int64_t minorLimit, Plot plot) {
    const int64_t first = std::max<int64_t>(w.majorStart, 0);
    const int64_t last = std::min<int64_t>(w.majorEnd, majorLimit - 1);
    if (first > last) return;

    // The state at the first visible step, found without walking up to it.
    // i * minorSpan stays below 2^63: i and minorSpan are both below 2^32.
    const uint64_t steps = static_cast<uint64_t>(first - w.majorStart);
    const uint64_t twiceMajor = 2 * w.majorSpan;
    const uint64_t product = steps * w.minorSpan;
    uint64_t offset = w.majorSpan == 0 ? 0 : product / w.majorSpan;
    uint64_t error = w.majorSpan == 0 ? 0 : 2 * (product % w.majorSpan) + w.majorSpan;
    if (error >= twiceMajor && twiceMajor != 0) {
        error -= twiceMajor;
        ++offset;
    }

    for (int64_t major = first; major <= last; ++major) {
        const int64_t minor = w.minorStart + w.minorStep * static_cast<int64_t>(offset);
        if (minor >= 0 && minor < minorLimit) {
            plot(major, minor);
        } else if ((w.minorStep > 0) == (minor >= minorLimit)) {
            return;  // past the canvas in the direction of travel
        }
        error += 2 * w.minorSpan;
        if (error >= twiceMajor) {
            error -= twiceMajor;
            ++offset;
        }
    }
}

uint64_t distance(int64_t a, int64_t b) { return static_cast<uint64_t>(a > b ? a - b : b - a); }

}  // namespace

void drawLine(Canvas canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour) {
    const uint64_t dx = distance(x1, x2);
    const uint64_t dy = distance(y1, y2);
    if (dx >= dy) {
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const Walk w{x1, x2, y1, y2 >= y1 ? 1 : -1, dx, dy};
        walk(w, canvas.width, canvas.height, [&](int64_t x, int64_t y) {
            canvas.pixels[static_cast<uint32_t>(y) * canvas.width + static_cast<uint32_t>(x)] = colour;
        });
    } else {
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const Walk w{y1, y2, x1, x2 >= x1 ? 1 : -1, dy, dx};
        walk(w, canvas.height, canvas.width, [&](int64_t y, int64_t x) {
            canvas.pixels[static_cast<uint32_t>(y) * canvas.width + static_cast<uint32_t>(x)] = colour;
        });
    }
}

}  // namespace ostov::graphics
