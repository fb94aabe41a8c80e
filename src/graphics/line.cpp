#include <cstdint>

#include "graphics/canvas.h"
#include "graphics/line_points.h"

namespace ostov::graphics {

void drawLine(Canvas canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour) {
    LinePoints(x1, y1, x2, y2).visit(canvas.width, canvas.height, [&](GridPoint p) { canvas.set(p.x, p.y, colour); });
}

}  // namespace ostov::graphics
