#include "report/tree_report.h"

#include "console/colours.h"
#include "console/decimal.h"
#include "console/reset_screen.h"
#include "report/row_text.h"

namespace ostov {
namespace {

constexpr Colour ReportColour = Colour::LightMagenta;
constexpr uint8_t BoxIndent = 17;
constexpr int32_t TextColumn = 24;

// One box line, BoxIndent columns in from the left edge, and the line end.
void writeIndentedBoxLine(Console& console, std::string_view line) {
    console.writeText("", BoxIndent);
    console.writeText(line, 0);
    console.writeLine();
}

}  // namespace

// Going back to the line above the cursor finds the box line even after a scroll.
void openBoxRow(Console& console) {
    writeIndentedBoxLine(console, "│                                           │");
    console.gotoXY(TextColumn, console.whereY() - 1);
}

void writeRow(Console& console, const RowText& row, ReportRows* rows) {
    openBoxRow(console);
    console.writeText(row.view(), 0);
    console.writeLine();
    if (rows != nullptr) rows->row(row.view());
}

void writeEdgeRow(Console& console, const TreeEdge& edge, ReportRows* rows) {
    writeEdgeRow(console, edge.inTree, edge.joining, edge.weight, rows);
}

void writeMissingStartRows(Console& console, uint8_t start, ReportRows* rows) {
    writeRow(console, RowText().text("Вершины ").number(start).text(" нет:"), rows);
    writeRow(console, RowText().text("рост от самого лёгкого ребра"), rows);
}

void writeScoreRow(Console& console, uint8_t rightFirstTime, uint8_t asked, ReportRows* rows) {
    writeRow(console, RowText().text("Верно с первого раза: ").number(rightFirstTime).text(" из ").number(asked), rows);
}

void writeReportHeader(Console& console) {
    resetScreen(console);
    console.setTextColor(ReportColour);
    writeIndentedBoxLine(console, "╒═══════════ Результат поиска : ════════════╕");
}

void writeEdgeRow(Console& console, uint8_t inTree, uint8_t joining, uint16_t weight, ReportRows* rows) {
    RowText row;
    row.text("Ребро {").number(inTree).text(",").number(joining).text("} имеет длину ").number(weight);
    writeRow(console, row, rows);
}

void writeDisconnectedRow(Console& console, ReportRows* rows) {
    RowText row;
    row.text("Граф несвязный: остовного дерева нет");
    writeRow(console, row, rows);
}

void writeTotalRow(Console& console, uint32_t totalWeight, ReportRows* rows) {
    RowText row;
    row.text("Сумма длин ребер = ").number(totalWeight);
    writeRow(console, row, rows);
}

void writeVerdictRows(Console& console, const std::optional<TreeSwap>& swap, ReportRows* rows) {
    if (!swap) {
        writeRow(console, RowText().text("Другого дерева той же длины нет"), rows);
        return;
    }
    writeRow(console, RowText().text("Есть другое дерево той же длины:"), rows);
    RowText row;
    row.text("ребро {").number(swap->added.from).text(",").number(swap->added.to).text("} вместо {");
    row.number(swap->removed.from).text(",").number(swap->removed.to).text("}");
    writeRow(console, row, rows);
}

void writeReportFooter(Console& console) {
    writeIndentedBoxLine(console, "╘═══════════════════════════════════════════╛");
}

}  // namespace ostov
