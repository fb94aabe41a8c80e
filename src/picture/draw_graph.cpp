#include "picture/draw_graph.h"

#include <array>
#include <charconv>
#include <string_view>

#include "console/colours.h"
#include "console/key_codes.h"
#include "console/text_box.h"
#include "picture/vertex_layout.h"

namespace ostov {
namespace {

constexpr std::array<std::string_view, 3> DrawPromptLines = {
    " ┌───────────┐    ┌──────────────────┐",
    " │ESC - Выход│    │ENTER - Изобразить│",
    " └───────────┘    └──────────────────┘",
};

// Yellow as a background shows brown.
constexpr TextBox DrawPrompt = {.x1 = 21,
                                .y1 = 19,
                                .x2 = 59,
                                .y2 = 23,
                                .textColor = Colour::Black,
                                .background = Colour::Yellow,
                                .lines = DrawPromptLines};

// Where the driver files would be looked for; the graphics start reads none.
constexpr std::string_view GraphicsDriverPath = "c:\\tol\\drv";
constexpr int16_t AutoDetect = 0;

constexpr uint8_t BackgroundColour = colourCode(Colour::Cyan);
constexpr uint8_t LineColour = colourCode(Colour::Red);          // the edges and the labels
constexpr uint8_t LeftOutColour = colourCode(Colour::DarkGrey);  // the graph's edges that its tree left out
constexpr uint8_t DiscColour = colourCode(Colour::White);        // outline and fill
constexpr uint8_t SolidFill = 1;
constexpr uint8_t CentreText = 1;
constexpr int16_t FullCircleStart = 0;
constexpr int16_t FullCircleEnd = 360;
constexpr uint16_t DiscRadius = 10;

// Room for the largest vertex number and the largest weight.
using LabelText = std::array<char, 5>;

// The number in decimal without leading blanks, in the caller's text.
std::string_view decimal(uint16_t number, LabelText& text) {
    const char* end = std::to_chars(text.data(), text.data() + text.size(), number).ptr;
    return {text.data(), static_cast<std::size_t>(end - text.data())};
}

bool joined(const NeighbourSets& sets, uint16_t i, uint16_t j) {
    return sets[i].contains(static_cast<uint8_t>(j)) || sets[j].contains(static_cast<uint8_t>(i));
}

// Each edge the sets hold both ways is drawn from both ends, over the same
// pixels; an edge of `drawn` is left to be drawn over this one.
void drawLines(graphics::Graphics& graphics, uint8_t vertexCount, const VertexPoints& centre, const NeighbourSets& sets,
               const NeighbourSets* drawn = nullptr) {
    for (uint16_t i = 1; i <= vertexCount; ++i) {
        for (uint16_t j = 1; j <= vertexCount; ++j) {
            if (!sets[i].contains(static_cast<uint8_t>(j))) continue;
            if (drawn != nullptr && joined(*drawn, i, j)) continue;
            graphics.line(centre[i].x, centre[i].y, centre[j].x, centre[j].y);
        }
    }
}

// One label per pair of the sets that has a weight, in the current colour;
// a pair of `drawn` is left to be labelled over this one.
void drawWeights(graphics::Graphics& graphics, uint8_t vertexCount, const VertexPoints& centre,
                 const NeighbourSets& sets, const PairWeights& weights, const NeighbourSets* drawn = nullptr) {
    LabelText text{};
    for (uint16_t i = 1; i <= vertexCount; ++i) {
        for (uint16_t j = i + 1; j <= vertexCount; ++j) {
            if (!joined(sets, i, j) || (drawn != nullptr && joined(*drawn, i, j))) continue;
            const auto a = static_cast<uint8_t>(i), b = static_cast<uint8_t>(j);
            if (!weights.has(a, b)) continue;
            graphics.outtextline(centre[i].x, centre[i].y, centre[j].x, centre[j].y, decimal(weights.at(a, b), text));
        }
    }
}

void drawDisc(graphics::Graphics& graphics, VertexPoint centre) {
    graphics.setcolor(DiscColour);
    graphics.setfillstyle(SolidFill, DiscColour);
    graphics.pieslice(centre.x, centre.y, FullCircleStart, FullCircleEnd, DiscRadius);
}

void drawNumber(graphics::Graphics& graphics, VertexPoint centre, uint16_t vertex) {
    LabelText text{};
    graphics.setcolor(LineColour);
    graphics.outtextxy(centre.x, centre.y, decimal(vertex, text));
}

}  // namespace

void drawGraph(Console& console, graphics::Graphics& graphics, uint8_t vertexCount, NeighbourSets adjacency,
               const TeachingAids& aids) {
    drawTextBox(console, DrawPrompt);
    if (console.readKey() == key::Escape) return;

    int16_t driver = AutoDetect;
    int16_t mode = 0;
    // Not examined: a failed start shows at the first drawing call.
    graphics.initgraph(driver, mode, GraphicsDriverPath);
    const VertexPoints centre = layoutVertices(vertexCount, graphics.getmaxx(), graphics.getmaxy());

    graphics.setbkcolor(BackgroundColour);
    if (aids.wholeGraph != nullptr) {
        graphics.setcolor(LeftOutColour);
        drawLines(graphics, vertexCount, centre, *aids.wholeGraph, &adjacency);
    }
    graphics.setcolor(LineColour);
    drawLines(graphics, vertexCount, centre, adjacency);

    // The discs after all lines, so that each covers the ends of its lines.
    graphics.settextjustify(CentreText, CentreText);
    if (aids.weights == nullptr) {
        for (uint16_t i = 1; i <= vertexCount; ++i) {
            drawDisc(graphics, centre[i]);
            drawNumber(graphics, centre[i], i);
        }
    } else {
        // A weight's label keeps off the discs where its line leaves room; where
        // it cannot, it covers them, and only the numbers go over it.
        for (uint16_t i = 1; i <= vertexCount; ++i) drawDisc(graphics, centre[i]);
        if (aids.wholeGraph != nullptr) {
            graphics.setcolor(LeftOutColour);
            drawWeights(graphics, vertexCount, centre, *aids.wholeGraph, *aids.weights, &adjacency);
        }
        graphics.setcolor(LineColour);
        drawWeights(graphics, vertexCount, centre, adjacency, *aids.weights);
        for (uint16_t i = 1; i <= vertexCount; ++i) drawNumber(graphics, centre[i], i);
    }

    console.readKey();
    graphics.closegraph();
}

}  // namespace ostov
