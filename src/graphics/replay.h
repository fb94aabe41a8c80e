#pragma once

#include <cstdint>
#include <string_view>

#include "console/program_stop.h"
#include "graphics/drawing.h"
#include "graphics/line_label.h"

namespace ostov::graphics {

// What a drawing's calls become at some size: a canvas's pixels, or the
// elements of a vector file. Coordinates are the target's own.
class ReplayTarget {
public:
    // dash: the length of each dash and gap, 0 for a solid line.
    virtual void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour, uint16_t width,
                      uint16_t dash) = 0;
    virtual void disc(const DiscShape& disc, uint8_t outline, uint8_t fill) = 0;
    // A text placed as justified, in the font magnified m times.
    virtual void text(int32_t x, int32_t y, std::string_view text, Justify horizontal, Justify vertical, uint8_t colour,
                      uint8_t m) = 0;
    // A line's label as placed: its box, then its text centred on (x, y).
    virtual void label(int32_t x, int32_t y, std::string_view text, uint8_t colour, uint8_t boxColour, uint8_t m) = 0;

protected:
    ~ReplayTarget() = default;
};

// The captions, the legend (in the first free corner, see placeLegend), then
// the calls, onto a target `width` x `height` as ViewScale scales them, each
// line's label placed clear of the scaled discs and m pixels clear of the
// captions, the legend and the labels before it, or left out; check is asked
// every few calls.
void replayOnto(const Drawing& drawing, uint16_t width, uint16_t height, ReplayTarget& target,
                const StopCheck& check = {});

}  // namespace ostov::graphics
