#include "graph/graph_entry.h"

#include <algorithm>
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

// In Russian the boxes are 47 columns wide with their margin, the
// instructions 57; in another language each is as wide as its words.
constexpr TextWindow CountWindow = {16, 9, 63, 13, Colour::Black, Colour::Green};
constexpr Frame CountFrame{Rules::Double, 1, 44};
constexpr uint8_t CountIndent = 1;
// The count is typed two blanks after the prompt, and has the room that the
// Russian box leaves it.
constexpr uint8_t CountGap = 2;
constexpr uint8_t TypedRoom = 6;

constexpr TextWindow InstructionWindow = {11, 10, 68, 16, Colour::Red, Colour::LightGrey};
constexpr Frame InstructionFrame{Rules::Double, 1, 54};
constexpr std::array<uint8_t, 3> InstructionIndents = {1, 5, 11};

// The vertex box: its header, then a row per neighbour, the neighbour in
// the first cell and its weight's label in the second.
constexpr TextWindow VertexWindow = {16, 1, 63, 25, Colour::Yellow, Colour::Blue};
constexpr Frame VertexFrame{Rules::Single, 1, 44};
constexpr uint8_t HeaderIndent = 2;
constexpr uint8_t VertexNumberWidth = 3;
constexpr uint8_t NeighbourCell = 8;
// The neighbour is typed in the first cell, its weight's label from the
// third blank of the second; window columns.
constexpr uint8_t NeighbourColumn = 5;
constexpr uint8_t LabelColumn = 15;
// The widest vertex numbers that a label holds: "{60,59}".
constexpr uint8_t WidestVertex = 2;

struct CountBox {
    TextWindow window;
    Frame frame;
    uint8_t column;  // where the count is typed
};

CountBox countBox() {
    const std::size_t prompt = utf8Length(CountPrompt);
    Frame frame = CountFrame;
    frame.width = fittedWidth(CountFrame.width, CountIndent + prompt + CountGap + TypedRoom);
    return {fittedWindow(CountWindow, framedColumns(frame)), frame,
            static_cast<uint8_t>(frame.margin + 1 + CountIndent + prompt + CountGap + 1)};
}

Frame vertexFrame() {
    const std::size_t header = HeaderIndent + filledLength(VertexHeader, {VertexNumberWidth}) + WordsPadding;
    const std::size_t label =
        LabelColumn - VertexFrame.margin - 2 + filledLength(WeightLabel, {WidestVertex, WidestVertex});
    Frame frame = VertexFrame;
    frame.width = fittedWidth(VertexFrame.width, std::max(header, label + TypedRoom));
    return frame;
}

uint8_t askVertexCount(Console& console) {
    const CountBox box = countBox();
    console.setWindow(box.window.x1, box.window.y1, box.window.x2, box.window.y2);
    console.setTextBackground(box.window.background);
    console.setTextColor(box.window.textColor);
    const std::array<BoxRow, 1> rows = {{{CountIndent, CountPrompt}}};
    auto ask = [&] {
        console.clearWindow();
        console.gotoXY(1, 2);
        // The lines ask with the box's words, the count typed after them.
        console.writeScreenOnly([&] { writeBox(console, {box.frame, rows}); });
        console.writeWords(CountPrompt);
        console.gotoXY(box.column, 3);
    };
    ask();
    return static_cast<uint8_t>(askNumber(console, 1, MaxVertices, ask));
}

void showInstructions(Console& console) {
    const std::array<std::string_view, 3> lines = {InstructionFirstLine, InstructionSecondLine, InstructionThirdLine};
    std::size_t widest = 0;
    for (const std::string_view line : lines) widest = std::max(widest, utf8Length(line));
    Frame frame = InstructionFrame;
    frame.width = fittedWidth(InstructionFrame.width, widest + 2 * WordsPadding);
    std::array<BoxRow, 3> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = centredRow(frame.width, {InstructionIndents[i], lines[i]});
    drawTextBox(console, fittedWindow(InstructionWindow, framedColumns(frame)), {frame, rows});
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
uint16_t askWeight(Console& console, const Frame& frame, uint8_t i, uint8_t v, WindowRow label) {
    return static_cast<uint16_t>(askNumber(console, 0, UINT16_MAX, [&] {
        console.gotoXY(1, label.now(console));
        // The lines ask again with the label alone.
        console.writeScreenOnly([&] {
            writeSplitFrameRow(console, frame, NeighbourCell);
            console.gotoXY(NeighbourColumn, console.whereY() - 1);
            console.writeNumber(v, 0);
        });
        console.gotoXY(LabelColumn, console.whereY());
        label = writeWeightLabel(console, i, v);
    }));
}

void askNeighbours(Console& console, const Frame& frame, GraphBuilder& graph, uint8_t i) {
    console.clearWindow();
    writeFrameTop(console, frame);
    writeFrameRowWith(console, frame, [&] {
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
    writeFrameDivider(console, frame, NeighbourCell);
    for (;;) {
        writeSplitFrameRow(console, frame, NeighbourCell);
        console.gotoXY(NeighbourColumn, console.whereY() - 1);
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
        console.gotoXY(LabelColumn, console.whereY() - 1);
        const WindowRow label = writeWeightLabel(console, i, v);
        graph.add({i, v, askWeight(console, frame, i, v, label)});
    }
}

}  // namespace

Graph enterGraph(Console& console) {
    resetScreen(console);
    GraphBuilder graph(askVertexCount(console));
    resetScreen(console);
    showInstructions(console);
    resetScreen(console);
    const Frame frame = vertexFrame();
    const TextWindow window = fittedWindow(VertexWindow, framedColumns(frame));
    console.setWindow(window.x1, window.y1, window.x2, window.y2);
    console.setTextColor(window.textColor);
    console.setTextBackground(window.background);
    console.clearWindow();
    for (uint8_t i = 1; i < graph.vertexCount(); ++i) askNeighbours(console, frame, graph, i);
    return graph.build();
}

}  // namespace ostov
