#include "report/tree_report.h"

#include <algorithm>

#include "console/colours.h"
#include "console/decimal.h"
#include "console/reset_screen.h"
#include "console/text_box.h"
#include "console/text_pattern.h"
#include "console/utf8.h"
#include "report/report_texts.h"
#include "report/row_text.h"

namespace ostov {
namespace {

constexpr Colour ReportColour = Colour::LightMagenta;
// In Russian 17 columns in from the left edge, the rows written over the
// frame's inside five blanks in; in another language as wide as the widest
// row, on the same middle column.
constexpr Frame ReportFrame{Rules::DoubleAcross, 17, 43};
constexpr uint8_t TitleIndent = 11;
constexpr uint8_t TextIndent = 5;

// The widest values of the rows: a vertex, a weight, the total of 59 of the
// heaviest edges, a count of questions.
constexpr std::size_t WidestVertex = 2;
constexpr std::size_t WidestWeight = 5;
constexpr std::size_t WidestTotal = 7;
constexpr std::size_t WidestCount = 2;

struct ReportBox {
    Frame frame;
    uint8_t titleIndent;
    int32_t textColumn;
};

std::size_t widestRow() {
    const std::size_t v = WidestVertex;
    std::size_t verdict = 0;
    for (const std::string_view words :
         {VerdictNoSuchEdge, VerdictBothInTree, VerdictNotTouchingTree, VerdictClosesCycle, VerdictLighterExists}) {
        verdict = std::max(verdict, utf8Length(words));
    }
    std::size_t widest = 0;
    for (const std::size_t row :
         {filledLength(EdgeRow, {v, v, WidestWeight}), filledLength(DisconnectedRow, {}),
          filledLength(TotalRow, {WidestTotal}), filledLength(MissingStartRow, {v}), filledLength(FromLightestRow, {}),
          filledLength(NoOtherTreeRow, {}), filledLength(OtherTreeRow, {}), filledLength(SwapRow, {v, v, v, v}),
          filledLength(WrongAnswerRow, {v, v, verdict}), filledLength(ScoreRow, {WidestCount, WidestCount}),
          utf8Length(QuizPrompt) + 1 + v + 1 + v}) {
        widest = std::max(widest, row);
    }
    return widest;
}

ReportBox reportBox() {
    if (!boxesFitWords()) return {ReportFrame, TitleIndent, ReportFrame.margin + 2 + TextIndent};
    const Frame frame = fittedFrame(ReportFrame, widestRow() + 2 * WordsPadding);
    const std::size_t title = utf8Length(ReportTitle) + 2;
    return {frame, static_cast<uint8_t>(title < frame.width ? (frame.width - title) / 2 : 0),
            frame.margin + 2 + WordsPadding};
}

}  // namespace

// Going back to the line above the cursor finds the box line even after a scroll.
void openBoxRow(Console& console) {
    const ReportBox box = reportBox();
    writeFrameRow(console, box.frame);
    console.gotoXY(box.textColumn, console.whereY() - 1);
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
    const ReportBox box = reportBox();
    writeFrameTop(console, box.frame, {box.titleIndent, ReportTitle});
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

void writeReportFooter(Console& console) { writeFrameBottom(console, reportBox().frame); }

void scrollReportAbove(Console& console, uint8_t row) {
    const uint8_t below = console.whereY();  // the line after the footer
    if (below <= row) return;
    // Each line end on the last row scrolls the screen one row up.
    console.gotoXY(1, ScreenHeight);
    for (uint8_t scrolls = below - row; scrolls > 0; --scrolls) console.writeLine();
    console.gotoXY(1, row);
}

}  // namespace ostov
