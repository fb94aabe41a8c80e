#include "graph/graph_entry.h"

#include <array>
#include <optional>
#include <string_view>

#include "console/ask_number.h"
#include "console/colours.h"
#include "console/decimal.h"
#include "console/reset_screen.h"
#include "console/text_box.h"
#include "console/text_pattern.h"
#include "console/utf8.h"
#include "console/window_row.h"
#include "graph/graph_texts.h"

namespace ostov {
namespace {

// The boxes are 47 columns wide with their margin, the instructions 57.
constexpr Frame CountFrame{Rules::Double, 1, 44};
constexpr std::array<BoxRow, 1> CountRows = {{{1, CountPrompt}}};
// The count is typed two blanks after the prompt.
constexpr auto CountColumn =
    static_cast<uint8_t>(CountFrame.margin + 1 + CountRows[0].indent + utf8Length(CountPrompt) + 2 + 1);

constexpr Frame InstructionFrame{Rules::Double, 1, 54};
constexpr std::array<BoxRow, 3> InstructionRows = {
    {{1, InstructionFirstLine}, {5, InstructionSecondLine}, {11, InstructionThirdLine}}};
constexpr TextWindow InstructionWindow = {11, 10, 68, 16, Colour::Red, Colour::LightGrey};

// The vertex box: its header, then a row per neighbour, the neighbour in
// the first cell and its weight's label in the second.
constexpr Frame VertexFrame{Rules::Single, 1, 44};
constexpr uint8_t HeaderIndent = 2;
constexpr uint8_t VertexNumberWidth = 3;
constexpr uint8_t NeighbourCell = 8;

uint8_t askVertexCount(Console& console) {
    console.setWindow(16, 9, 63, 13);
    console.setTextBackground(Colour::Green);
    console.setTextColor(Colour::Black);
    auto ask = [&console] {
        console.clearWindow();
        console.gotoXY(1, 2);
        // The lines ask with the box's words, the count typed after them.
        console.writeScreenOnly([&console] { writeBox(console, {CountFrame, CountRows}); });
        console.writeWords(CountPrompt);
        console.gotoXY(CountColumn, 3);
    };
    ask();
    return static_cast<uint8_t>(askNumber(console, 1, MaxVertices, ask));
}

void showInstructions(Console& console) {
    drawTextBox(console, InstructionWindow, {InstructionFrame, InstructionRows});
    console.readKey();
}

// Written where the cursor stands, with no line end: the weight is typed
// right after it. Gives the row it is on.
WindowRow writeWeightLabel(Console& console, uint8_t i, uint8_t v) {
    const WindowRow row = WindowRow::ofCursor(console);
    forEachPiece(
        WeightLabel, [&](std::string_view words) { console.writeText(words, 0); },
        [&](std::size_t value) { console.writeNumber(value == 0 ? i : v, 0); });
    return row;
}

// A refused weight keeps its neighbour: the label's row is written afresh
// with the neighbour and the label, and the weight is asked again on it. The
// weight may have been typed on a line of its own, after empty lines, or on
// the neighbour's line, so the cursor tells nothing of where the label is.
uint16_t askWeight(Console& console, uint8_t i, uint8_t v, WindowRow label) {
    return static_cast<uint16_t>(askNumber(console, 0, UINT16_MAX, [&] {
        console.gotoXY(1, label.now(console));
        // The lines ask again with the label alone.
        console.writeScreenOnly([&] {
            writeSplitFrameRow(console, VertexFrame, NeighbourCell);
            console.gotoXY(5, console.whereY() - 1);
            console.writeNumber(v, 0);
        });
        console.gotoXY(15, console.whereY());
        label = writeWeightLabel(console, i, v);
    }));
}

void askNeighbours(Console& console, GraphBuilder& graph, uint8_t i) {
    console.clearWindow();
    writeFrameTop(console, VertexFrame);
    writeFrameRowWith(console, VertexFrame, [&] {
        std::size_t cells = HeaderIndent;
        console.writeText("", HeaderIndent);
        forEachPiece(
            VertexHeader,
            [&](std::string_view words) {
                console.writeText(words, 0);
                cells += utf8Length(words);
            },
            [&](std::size_t) {
                console.writeNumber(i, VertexNumberWidth);
                cells += VertexNumberWidth;
            });
        return cells;
    });
    writeFrameDivider(console, VertexFrame, NeighbourCell);
    for (;;) {
        writeSplitFrameRow(console, VertexFrame, NeighbourCell);
        console.gotoXY(5, console.whereY() - 1);
        forEachPiece(
            NeighbourQuestion, [&](std::string_view words) { console.writeWords(words); },
            [&](std::size_t) { console.writeWords(Decimal(i).view()); });
        const std::optional<int32_t> typed = console.readNumber();
        if (typed == 0) return;
        // A full list can only be reached by repeating neighbours; refusing
        // the next one keeps every edge typed so far.
        const bool inRange = typed && *typed >= i + 1 && *typed <= graph.vertexCount();
        if (!inRange || graph.full()) {
            if (inRange) {
                console.refuse(NoRoomForEdge, {MaxTypedEdges});
            } else if (i + 1 == graph.vertexCount()) {
                console.refuse(OneNeighbourRefused, {i + 1});
            } else {
                console.refuse(NeighbourRefused, {i + 1, graph.vertexCount()});
            }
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
