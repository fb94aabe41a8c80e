#include "search/tree_report.h"

#include "console/reset_screen.h"

namespace ostov {
namespace {

constexpr uint8_t ReportColour = 13;
constexpr uint8_t BoxIndent = 17;
constexpr int32_t TextColumn = 24;

void writeBoxLine(Console& console, std::string_view line) {
    console.writeText("", BoxIndent);
    console.writeText(line, 0);
    console.writeLine();
}

// An empty box line, with the cursor back at its text column. Going back to
// the line above the cursor finds the box line even after a scroll.
void openBoxRow(Console& console) {
    writeBoxLine(console, "│                                           │");
    console.gotoXY(TextColumn, console.whereY() - 1);
}

}  // namespace

void writeReportHeader(Console& console) {
    resetScreen(console);
    console.setTextColor(ReportColour);
    writeBoxLine(console, "╒═══════════ Результат поиска : ════════════╕");
}

void writeEdgeRow(Console& console, uint8_t inTree, uint8_t joining, uint16_t weight) {
    openBoxRow(console);
    console.writeText("Ребро {", 0);
    console.writeNumber(inTree, 0);
    console.writeChar(',', 0);
    console.writeNumber(joining, 0);
    console.writeText("} имеет длину ", 0);
    console.writeUnsigned(weight, 0);
    console.writeLine();
}

void writeDisconnectedRow(Console& console) {
    openBoxRow(console);
    console.writeText("Граф несвязный: остовного дерева нет", 0);
    console.writeLine();
}

void writeTotalRow(Console& console, uint32_t totalWeight) {
    openBoxRow(console);
    console.writeText("Сумма длин ребер = ", 0);
    console.writeUnsigned(totalWeight, 0);
    console.writeLine();
}

void writeReportFooter(Console& console) {
    writeBoxLine(console, "╘═══════════════════════════════════════════╛");
}

}  // namespace ostov
