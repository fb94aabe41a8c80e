#include "search/tree_report.h"

#include <array>

#include "console/colours.h"
#include "console/decimal.h"
#include "console/reset_screen.h"

namespace ostov {
namespace {

constexpr Colour ReportColour = Colour::LightMagenta;
constexpr uint8_t BoxIndent = 17;
// The left border stands in column 18, after the 17 of the indent, so five blanks separate it from
// the text.
constexpr int32_t TextColumn = 24;

// One box line, BoxIndent columns in from the left edge, and the line end.
void writeIndentedBoxLine(Console& console, std::string_view line) {
    console.writeText("", BoxIndent);
    console.writeText(line, 0);
    console.writeLine();
}

// An empty box line, with the cursor back at its text column. Going back to
// the line above the cursor finds the box line even after a scroll.
void openBoxRow(Console& console) {
    writeIndentedBoxLine(console, "│                                           │");
    console.gotoXY(TextColumn, console.whereY() - 1);
}

// A row's text, put together on the stack: the screen and the sink are given
// the very same characters.
class RowText {
public:
    RowText& text(std::string_view part) {
        for (const char ch : part) {
            if (length_ < chars_.size()) chars_[length_++] = ch;
        }
        return *this;
    }
    RowText& number(uint32_t value) { return text(Decimal(value).view()); }
    std::string_view view() const { return {chars_.data(), length_}; }

private:
    std::array<char, ReportRowCapacity> chars_{};
    std::size_t length_ = 0;
};

void writeRow(Console& console, const RowText& row, ReportRows* rows) {
    // The blank line overwrites whatever the row held. The quiz relies on this: it moves the
    // cursor back to its prompt row, and the edge row replaces the prompt and the typed numbers.
    openBoxRow(console);
    console.writeText(row.view(), 0);
    console.writeLine();
    if (rows != nullptr) rows->row(row.view());
}

}  // namespace

void writeReportHeader(Console& console) {
    resetScreen(console);
    console.setTextColor(ReportColour);
    writeIndentedBoxLine(console, "╒═══════════ Результат поиска : ════════════╕");
}

void writeEdgeRow(Console& console, uint8_t inTree, uint8_t joining, uint16_t weight, ReportRows* rows) {
    RowText row;
    // For inTree 3, joining 7 and weight 12 the row reads "Ребро {3,7} имеет длину 12".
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
    // Adding {2,5} in place of {1,3} gives "ребро {2,5} вместо {1,3}".
    row.text("ребро {").number(swap->added.from).text(",").number(swap->added.to).text("} вместо {");
    row.number(swap->removed.from).text(",").number(swap->removed.to).text("}");
    writeRow(console, row, rows);
}

void writeReportFooter(Console& console) {
    writeIndentedBoxLine(console, "╘═══════════════════════════════════════════╛");
}

}  // namespace ostov
