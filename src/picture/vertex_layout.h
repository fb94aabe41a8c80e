#pragma once

#include <cstdint>

#include "graph/one_based.h"

namespace ostov {

inline constexpr uint16_t RingMargin = 20;   // between the ring and the top and bottom of the screen
inline constexpr double WidthStretch = 1.4;  // the ring is wider than high

// The centre of one vertex's disc in pixels, y growing downwards.
struct VertexPoint {
    int16_t x = 0;
    int16_t y = 0;
    friend constexpr bool operator==(VertexPoint, VertexPoint) = default;
};

// One slot for every 8-bit vertex number.
using VertexPoints = OneBased<VertexPoint, 255>;

// Vertices 1..n spaced evenly on an ellipse around the centre of a screen
// whose largest coordinates are maxX and maxY: vertex 1 straight to the
// right of the centre, the numbers advancing clockwise. Entries above n are
// left at (0, 0).
VertexPoints layoutVertices(uint8_t vertexCount, int16_t maxX, int16_t maxY);

// The ring's topmost and lowest y on that screen: the margins above and
// below it, less a disc's radius, are where captions go.
int16_t ringTop(int16_t maxY);
int16_t ringBottom(int16_t maxY);

}  // namespace ostov
