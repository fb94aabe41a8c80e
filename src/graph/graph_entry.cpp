#include "graph/graph_entry.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "console/ask_number.h"
#include "console/colours.h"
#include "console/reset_screen.h"
#include "console/text_box.h"
#include "console/window_row.h"
#include "graph/entry_texts.h"

namespace ostov {
namespace {

// One box line from the cursor on, and the line end.
void writeBoxLineAtCursor(Console& console, std::string_view line) { writeBoxLines(console, {&line, 1}); }

uint8_t askVertexCount(Console& console) {
    console.setWindow(16, 9, 63, 13);
    console.setTextBackground(Colour::Green);
    console.setTextColor(Colour::Black);
    auto ask = [&console] {
        console.clearWindow();
        console.gotoXY(1, 2);
        writeBoxLines(console, CountBoxLines);
        console.gotoXY(41, 3);
    };
    ask();
    return static_cast<uint8_t>(askNumber(console, 1, MaxVertices, ask));
}

constexpr TextBox InstructionBox{.x1 = 11,
                                 .y1 = 10,
                                 .x2 = 68,
                                 .y2 = 16,
                                 .textColor = Colour::Red,
                                 .background = Colour::LightGrey,
                                 .lines = InstructionLines};

void showInstructions(Console& console) {
    drawTextBox(console, InstructionBox);
    console.readKey();
}

// Written where the cursor stands, with no line end: the weight is typed
// right after it. Gives the row it is on.
WindowRow writeWeightLabel(Console& console, uint8_t i, uint8_t v) {
    const WindowRow row = WindowRow::ofCursor(console);
    console.writeText(WeightLabelStart, 0);
    console.writeNumber(i, 0);
    console.writeChar(',', 0);
    console.writeNumber(v, 0);
    console.writeText(WeightLabelEnd, 0);
    return row;
}

// A refused weight keeps its neighbour: the label's row is written afresh
// with the neighbour and the label, and the weight is asked again on it. The
// weight may have been typed on a line of its own, after empty lines, or on
// the neighbour's line, so the cursor tells nothing of where the label is.
uint16_t askWeight(Console& console, uint8_t i, uint8_t v, WindowRow label) {
    return static_cast<uint16_t>(askNumber(console, 0, UINT16_MAX, [&] {
        console.gotoXY(1, label.now(console));
        writeBoxLineAtCursor(console, EntryRow);
        console.gotoXY(5, console.whereY() - 1);
        console.writeNumber(v, 0);
        console.gotoXY(15, console.whereY());
        label = writeWeightLabel(console, i, v);
    }));
}

void askNeighbours(Console& console, GraphBuilder& graph, uint8_t i) {
    console.clearWindow();
    writeBoxLineAtCursor(console, VertexBoxTop);
    console.writeText(VertexHeaderBefore, 0);
    console.writeNumber(i, 3);
    console.writeText(VertexHeaderAfter, 0);
    console.writeLine();
    writeBoxLineAtCursor(console, VertexBoxDivider);
    for (;;) {
        writeBoxLineAtCursor(console, EntryRow);
        console.gotoXY(5, console.whereY() - 1);
        const std::optional<int32_t> typed = console.readNumber();
        if (typed == 0) return;
        // A full list can only be reached by repeating neighbours; refusing
        // the next one keeps every edge typed so far.
        if (!typed || *typed < i + 1 || *typed > graph.vertexCount() || graph.full()) {
            console.refuse();
            console.gotoXY(1, console.whereY() - 1);
            continue;
        }
        const auto v = static_cast<uint8_t>(*typed);
        console.gotoXY(15, console.whereY() - 1);
        const WindowRow label = writeWeightLabel(console, i, v);
        graph.add({i, v, askWeight(console, i, v, label)});
    }
}

}  // namespace

Graph enterGraph(Console& console) {
    resetScreen(console);
    GraphBuilder graph(askVertexCount(console));
    resetScreen(console);
    showInstructions(console);
    resetScreen(console);
    console.setWindow(16, 1, 63, 25);
    console.setTextColor(Colour::Yellow);
    console.setTextBackground(Colour::Blue);
    console.clearWindow();
    for (uint8_t i = 1; i < graph.vertexCount(); ++i) askNeighbours(console, graph, i);
    return graph.build();
}

}  // namespace ostov
