#include "driver/run_program.h"

#include "driver/menus.h"
#include "console/reset_screen.h"
#include "graph/graph_entry.h"
#include "picture/draw_graph.h"
#include "search/spanning_tree.h"

namespace ostov {
namespace {

constexpr uint8_t KeyEscape = 27;

// One graph, from its entry to the picture of its tree.
void runPass(Console& console, graphics::Graphics& graphics, GraphStore& store) {
    enterGraph(console, store);
    resetScreen(console);
    drawGraph(console, graphics, store.vertexCount, store.adjacency);
    store.firstEdge[store.vertexCount + 1] = store.nextEdge;
    findSpanningTree(console, store.vertexCount, static_cast<uint16_t>(store.nextEdge - 1), store.edges,
                     store.firstEdge, store.adjacency);
    drawGraph(console, graphics, store.vertexCount, store.adjacency);
    resetScreen(console);
}

}  // namespace

void runProgram(Console& console, graphics::Graphics& graphics, GraphStore& store) {
    resetScreen(console);
    drawTextBox(console, TitleBox);
    drawTextBox(console, StartMenu);
    // One key wait serves the start menu and every continue menu after it.
    while (console.readKey() != KeyEscape) {
        runPass(console, graphics, store);
        drawTextBox(console, ContinueMenu);
    }
}

}  // namespace ostov
