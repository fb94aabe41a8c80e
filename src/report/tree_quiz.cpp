#include "report/tree_quiz.h"

#include <optional>

#include "console/ask_number.h"
#include "console/window_row.h"
#include "graph/graph.h"
#include "report/report_texts.h"
#include "report/row_text.h"

namespace ostov {
namespace {

constexpr uint8_t WrongAnswersBeforeShown = 3;

// The prompt row at the cursor, with the first number when it is known;
// the cursor after it, where the student types.
WindowRow writePrompt(Console& console, std::optional<int32_t> first) {
    openBoxRow(console);
    const WindowRow row = WindowRow::ofCursor(console);
    console.writeText(QuizPrompt, 0);
    if (first) {
        console.writeNumber(*first, 0);
        console.writeChar(' ', 0);
    }
    return row;
}

// A vertex number in low..60; anything else is refused in place: the bell,
// the prompt row written afresh and the number asked again, as the dialog does.
int32_t readVertex(Console& console, WindowRow& row, int32_t low, std::optional<int32_t> first) {
    return askNumber(console, low, MaxVertices, [&] {
        console.gotoXY(1, row.now(console));
        row = writePrompt(console, first);
    });
}

void note(ReportRows* rows, const RowText& text) {
    if (rows != nullptr) rows->row(text.view());
}

}  // namespace

std::string_view verdictText(AnswerVerdict verdict) {
    switch (verdict) {
        case AnswerVerdict::Right: return VerdictRight;
        case AnswerVerdict::NoSuchEdge: return VerdictNoSuchEdge;
        case AnswerVerdict::BothInTree: return VerdictBothInTree;
        case AnswerVerdict::NotTouchingTree: return VerdictNotTouchingTree;
        case AnswerVerdict::ClosesCycle: return VerdictClosesCycle;
        case AnswerVerdict::LighterExists: return VerdictLighterExists;
    }
    return {};
}

TreeQuiz::TreeQuiz(Console& console, ReportRows* rows) : console_(console), rows_(rows) {
    // What is left of the dialog's last line answers nothing here.
    console_.dropTypedLine();
}

TreeEdge TreeQuiz::ask(const Growth& growth, const TreeEdge& own) {
    ++asked_;
    for (uint8_t wrong = 0; wrong < WrongAnswersBeforeShown; ++wrong) {
        WindowRow row = writePrompt(console_, std::nullopt);
        const int32_t a = readVertex(console_, row, 0, std::nullopt);
        if (a == 0) {
            note(rows_, RowText(ShownOnZeroNote, {}));
            console_.gotoXY(1, row.now(console_));
            return own;
        }
        // The second number typed on a line of its own goes on the prompt row, after the first.
        if (!console_.numberPending()) {
            console_.gotoXY(1, row.now(console_));
            row = writePrompt(console_, a);
        }
        const int32_t b = readVertex(console_, row, 1, a);
        const Judgement judgement = growth.judge(static_cast<uint8_t>(a), static_cast<uint8_t>(b));
        const std::string_view verdict = verdictText(judgement.verdict);
        note(rows_, RowText(AnswerNote, {a, b, verdict}));
        if (judgement.verdict == AnswerVerdict::Right) {
            if (wrong == 0) ++rightFirstTime_;
            console_.gotoXY(1, row.now(console_));
            return judgement.edge;
        }
        console_.gotoXY(1, row.now(console_) + 1);
        writeRow(console_, RowText(WrongAnswerRow, {a, b, verdict}));
    }
    note(rows_, RowText(ShownAfterThreeWrongNote, {}));
    return own;
}

}  // namespace ostov
