#include "picture/draw_graph.h"

#include <array>
#include <string_view>

#include "console/text_box.h"

namespace ostov {
namespace {

constexpr std::array<std::string_view, 3> DrawPromptLines = {
    " ┌───────────┐    ┌──────────────────┐",
    " │ESC - Выход│    │ENTER - Изобразить│",
    " └───────────┘    └──────────────────┘",
};

constexpr TextBox DrawPrompt = {21, 19, 59, 23, 0, 14, DrawPromptLines};

}  // namespace

void drawGraph(Console& console, uint8_t, NeighbourSets) {
    drawTextBox(console, DrawPrompt);
    // The picture itself comes later; until then the prompt only waits.
    console.readKey();
}

}  // namespace ostov
