#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/drawing.h"

namespace ostov::graphics {

// m for a picture w pixels wide: max(1, (w + 320) / 640), a pixel more of
// line width, and of font pixel, for every 640 pixels of width.
constexpr uint8_t lineScale(uint32_t width) {
    return static_cast<uint8_t>(std::max<uint32_t>(1, (width + ModeWidth / 2) / ModeWidth));
}

// The mode's coordinates on a canvas of another width: positions scaled by
// width / 640, lines and the font m times as large. Up to 640 pixels a disc
// scales with the rest (keeping a pixel of radius, so that no vertex shrinks
// to a dot); above, it is at least m times its radius, so that a number in
// the magnified font fits its disc as it does at 640 x 480. Where the
// captions need more rows than the ring leaves them, the rows are squeezed
// towards the middle by `squeeze` (see captionSqueeze); 1 leaves them.
class ViewScale {
public:
    explicit ViewScale(uint16_t canvasWidth, double squeeze = 1)
        : factor_(static_cast<double>(canvasWidth) / ModeWidth),
          m_(lineScale(canvasWidth)),
          larger_(canvasWidth > ModeWidth),
          squeeze_(squeeze) {}

    int32_t x(int32_t coordinate) const { return static_cast<int32_t>(std::lround(coordinate * factor_)); }
    int32_t y(int32_t coordinate) const {
        if (squeeze_ == 1) return x(coordinate);
        const double middle = ModeHeight / 2 * factor_;
        return static_cast<int32_t>(std::lround(middle + (coordinate * factor_ - middle) * squeeze_));
    }

    int32_t radius(int32_t r) const {
        if (r <= 0) return 0;
        const int32_t scaled = x(r);
        return larger_ ? std::max(scaled, r * m_) : std::max<int32_t>(scaled, 1);
    }

    uint8_t m() const { return m_; }
    double factor() const { return factor_; }

private:
    double factor_;
    uint8_t m_;
    bool larger_;
    double squeeze_;
};

}  // namespace ostov::graphics
