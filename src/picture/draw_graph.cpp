#include "picture/draw_graph.h"

#include <array>
#include <charconv>
#include <string_view>

#include "console/text_box.h"
#include "picture/vertex_layout.h"

namespace ostov {
namespace {

constexpr std::array<std::string_view, 3> DrawPromptLines = {
    " ┌───────────┐    ┌──────────────────┐",
    " │ESC - Выход│    │ENTER - Изобразить│",
    " └───────────┘    └──────────────────┘",
};

constexpr TextBox DrawPrompt = {21, 19, 59, 23, 0, 14, DrawPromptLines};

constexpr uint8_t KeyEscape = 27;

// Where the driver files would be looked for; the graphics start reads none.
constexpr std::string_view GraphicsDriverPath = "c:\\tol\\drv";
constexpr int16_t AutoDetect = 0;

constexpr uint8_t BackgroundColour = 3;  // cyan
constexpr uint8_t LineColour = 4;        // red: the edges and the labels
constexpr uint8_t DiscColour = 15;       // white: outline and fill
constexpr uint8_t SolidFill = 1;
constexpr uint8_t CentreText = 1;
constexpr int16_t FullCircleStart = 0;
constexpr int16_t FullCircleEnd = 360;
constexpr uint16_t DiscRadius = 10;

using LabelText = std::array<char, 3>;

// The vertex number in decimal without leading blanks, in the caller's text.
std::string_view vertexLabel(uint16_t vertex, LabelText& text) {
    const char* end = std::to_chars(text.data(), text.data() + text.size(), vertex).ptr;
    return {text.data(), static_cast<std::size_t>(end - text.data())};
}

}  // namespace

void drawGraph(Console& console, graphics::Graphics& graphics, uint8_t vertexCount, NeighbourSets adjacency) {
    drawTextBox(console, DrawPrompt);
    if (console.readKey() == KeyEscape) return;

    int16_t driver = AutoDetect;
    int16_t mode = 0;
    // Not examined: a failed start shows at the first drawing call.
    graphics.initgraph(driver, mode, GraphicsDriverPath);
    const VertexPoints centre = layoutVertices(vertexCount, graphics.getmaxx(), graphics.getmaxy());

    graphics.setbkcolor(BackgroundColour);
    graphics.setcolor(LineColour);
    // Each edge the sets hold both ways is drawn from both ends, over the same pixels.
    for (uint16_t i = 1; i <= vertexCount; ++i) {
        for (uint16_t j = 1; j <= vertexCount; ++j) {
            if (adjacency[i].contains(static_cast<uint8_t>(j))) {
                graphics.line(centre[i].x, centre[i].y, centre[j].x, centre[j].y);
            }
        }
    }

    // The discs after all lines, so that each covers the ends of its lines.
    graphics.settextjustify(CentreText, CentreText);
    LabelText label{};
    for (uint16_t i = 1; i <= vertexCount; ++i) {
        graphics.setcolor(DiscColour);
        graphics.setfillstyle(SolidFill, DiscColour);
        graphics.pieslice(centre[i].x, centre[i].y, FullCircleStart, FullCircleEnd, DiscRadius);
        graphics.setcolor(LineColour);
        graphics.outtextxy(centre[i].x, centre[i].y, vertexLabel(i, label));
    }

    console.readKey();
    graphics.closegraph();
}

}  // namespace ostov
