#include "report/tree_report.h"

#include "console/colours.h"
#include "console/decimal.h"
#include "console/reset_screen.h"
#include "console/text_box.h"
#include "report/report_texts.h"
#include "report/row_text.h"

namespace ostov {
namespace {

constexpr Colour ReportColour = Colour::LightMagenta;
// 17 columns in from the left edge, the rows written over the frame's inside from TextColumn.
constexpr Frame ReportFrame{Rules::DoubleAcross, 17, 43};
constexpr uint8_t TitleIndent = 11;
constexpr int32_t TextColumn = 24;

}  // namespace

// Going back to the line above the cursor finds the box line even after a scroll.
void openBoxRow(Console& console) {
    writeFrameRow(console, ReportFrame);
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
    writeRow(console, RowText(MissingStartRow, {start}), rows);
    writeRow(console, RowText(FromLightestRow, {}), rows);
}

void writeScoreRow(Console& console, uint8_t rightFirstTime, uint8_t asked, ReportRows* rows) {
    writeRow(console, RowText(ScoreRow, {rightFirstTime, asked}), rows);
}

void writeReportHeader(Console& console) {
    resetScreen(console);
    console.setTextColor(ReportColour);
    writeFrameTop(console, ReportFrame, {TitleIndent, ReportTitle});
}

void writeEdgeRow(Console& console, uint8_t inTree, uint8_t joining, uint16_t weight, ReportRows* rows) {
    writeRow(console, RowText(EdgeRow, {inTree, joining, weight}), rows);
}

void writeDisconnectedRow(Console& console, ReportRows* rows) { writeRow(console, RowText(DisconnectedRow, {}), rows); }

void writeTotalRow(Console& console, uint32_t totalWeight, ReportRows* rows) {
    writeRow(console, RowText(TotalRow, {totalWeight}), rows);
}

void writeVerdictRows(Console& console, const std::optional<TreeSwap>& swap, ReportRows* rows) {
    if (!swap) {
        writeRow(console, RowText(NoOtherTreeRow, {}), rows);
        return;
    }
    writeRow(console, RowText(OtherTreeRow, {}), rows);
    const RowText row(SwapRow, {swap->added.from, swap->added.to, swap->removed.from, swap->removed.to});
    writeRow(console, row, rows);
}

void writeReportFooter(Console& console) { writeFrameBottom(console, ReportFrame); }

void scrollReportAbove(Console& console, uint8_t row) {
    const uint8_t below = console.whereY();  // the line after the footer
    if (below <= row) return;
    // Each line end on the last row scrolls the screen one row up.
    console.gotoXY(1, ScreenHeight);
    for (uint8_t scrolls = below - row; scrolls > 0; --scrolls) console.writeLine();
    console.gotoXY(1, row);
}

}  // namespace ostov
