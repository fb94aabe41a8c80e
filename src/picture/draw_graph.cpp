#include "picture/draw_graph.h"

#include "console/text_box.h"

namespace ostov {
namespace {

constexpr TextBox DrawPrompt = {21, 19, 59, 23, 0, 14, {
    " ┌───────────┐    ┌──────────────────┐",
    " │ESC - Выход│    │ENTER - Изобразить│",
    " └───────────┘    └──────────────────┘",
}};

}  // namespace

void drawGraph(Console& console, uint8_t, NeighbourSets) {
    drawTextBox(console, DrawPrompt);
    // The picture itself comes later; until then the prompt only waits.
    console.readKey();
}

}  // namespace ostov
