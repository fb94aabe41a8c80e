#include <cstdint>

#include "graphics/canvas.h"
#include "graphics/line_points.h"

namespace ostov::graphics {

void drawLine(Canvas canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour, uint16_t width,
              uint16_t dash) {
    if (width <= 1) {
        // The walk gives only points on the canvas.
        const LinePoints line(x1, y1, x2, y2);
        const uint32_t steps = dash == 0 ? 0 : line.dashSteps(dash);
        line.visit(canvas.width, canvas.height, [&](GridPoint p) {
            if (steps == 0 || (line.indexOf(p) / steps) % 2 == 0) canvas.at(p.x, p.y) = colour;
        });
        return;
    }
    // Walked on a grid grown by the width on every side, so that the walk
    // does not stop while part of the band is still on the canvas.
    const int32_t grow = width;
    const int32_t before = (width - 1) / 2;
    const int32_t after = width / 2;
    const LinePoints line(x1 + grow, y1 + grow, x2 + grow, y2 + grow);
    const uint32_t steps = dash == 0 ? 0 : line.dashSteps(dash);
    line.visit(canvas.width + 2 * grow, canvas.height + 2 * grow, [&](GridPoint p) {
        if (steps != 0 && (line.indexOf(p) / steps) % 2 == 1) return;
        const int32_t x = p.x - grow, y = p.y - grow;
        if (line.xMajor()) {
            for (int32_t dy = -before; dy <= after; ++dy) canvas.set(x, y + dy, colour);
        } else {
            canvas.fillRow(y, x - before, x + after, colour);
        }
    });
}

}  // namespace ostov::graphics
