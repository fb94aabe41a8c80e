#include "report/tree_quiz.h"

#include <optional>
#include <utility>

#include "console/ask_number.h"
#include "console/window_row.h"
#include "graph/graph.h"
#include "report/report_texts.h"
#include "report/row_text.h"

namespace ostov {
namespace {

constexpr uint8_t WrongAnswersBeforeShown = 3;

// A prompt, and the blank after which the pair is typed.
void writePromptWords(Console& console, std::string_view prompt) {
    console.writeText(prompt, 0);
    console.writeChar(' ', 0);
}

// The prompt row at the cursor, with the first number when it is known;
// the cursor after it, where the student types.
WindowRow writePrompt(Console& console, std::optional<int32_t> first) {
    openBoxRow(console);
    const WindowRow row = WindowRow::ofCursor(console);
    writePromptWords(console, QuizPrompt);
    if (first) {
        console.writeNumber(*first, 0);
        console.writeChar(' ', 0);
    }
    return row;
}

// Where the student types a pair, and what the box keeps of it.
class AnswerPlace {
public:
    // The prompt written afresh, with the first number when it is known.
    virtual void prompt(std::optional<int32_t> first) = 0;
    // The pair is typed: the cursor at the start of the box row where the
    // edge's row goes, if it is right.
    virtual void answered() = 0;
    // The pair was wrong: the box shows it and why, the cursor on the row after.
    virtual void wrong(int32_t a, int32_t b, std::string_view verdict) = 0;

protected:
    ~AnswerPlace() = default;
};

// A prompt row of the box, which a right pair's edge row replaces and a
// wrong pair's row follows.
class BoxPrompt final : public AnswerPlace {
public:
    explicit BoxPrompt(Console& console) : console_(console) {}

    void prompt(std::optional<int32_t> first) override {
        if (row_) console_.gotoXY(1, row_->now(console_));
        row_ = writePrompt(console_, first);
    }
    void answered() override { console_.gotoXY(1, row_->now(console_)); }
    void wrong(int32_t a, int32_t b, std::string_view verdict) override {
        console_.gotoXY(1, row_->now(console_) + 1);
        writeRow(console_, RowText(WrongAnswerRow, {a, b, verdict}));
    }

private:
    Console& console_;
    std::optional<WindowRow> row_;
};

// The prompt under the quiz's picture: the screen's last row, which the
// picture leaves in view and the box, below its rows, leaves blank. It is
// written in a window of its own, so that a long line wraps there and
// nothing scrolls, and left blank again once the pair is typed.
class QuestionRow final : public AnswerPlace {
public:
    QuestionRow(Console& console, std::optional<TreeQuiz::WrongPair> after)
        : console_(console),
          after_(after),
          box_{console.whereX(), console.whereY()},
          attribute_(console.textAttribute()),
          blank_(console.screen().cellAt(1, ScreenHeight).attr) {}

    void prompt(std::optional<int32_t> first) override {
        console_.setWindow(1, ScreenHeight, ScreenWidth, ScreenHeight);
        console_.setTextAttribute(attribute_);
        console_.clearWindow();
        if (after_) {
            writePromptWords(
                console_, RowText(QuizPromptAfterWrong, {after_->a, after_->b, verdictText(after_->verdict)}).view());
        } else {
            writePromptWords(console_, QuizPrompt);
        }
        if (first) {
            console_.writeNumber(*first, 0);
            console_.writeChar(' ', 0);
        }
    }
    void answered() override {
        console_.setTextAttribute(blank_);
        console_.clearWindow();
        console_.setWindow(1, 1, ScreenWidth, ScreenHeight);
        console_.gotoXY(box_.x, box_.y);
        console_.setTextAttribute(attribute_);
    }
    // The box keeps the pair on a prompt row, as if typed there.
    void wrong(int32_t a, int32_t b, std::string_view verdict) override {
        writePrompt(console_, a);
        console_.writeNumber(b, 0);
        console_.writeLine();
        writeRow(console_, RowText(WrongAnswerRow, {a, b, verdict}));
    }

private:
    Console& console_;
    std::optional<TreeQuiz::WrongPair> after_;
    ScreenPosition box_;
    uint8_t attribute_;
    uint8_t blank_;
};

// A pair typed at the place, each number in its range; nothing for 0 as the
// first. A number out of range is refused in place: the bell, the prompt
// written afresh and the number asked again, as the dialog does.
std::optional<std::pair<int32_t, int32_t>> readPair(Console& console, AnswerPlace& place) {
    place.prompt(std::nullopt);
    const int32_t a = askNumber(console, 0, MaxVertices, [&] { place.prompt(std::nullopt); });
    if (a == 0) {
        place.answered();
        return std::nullopt;
    }
    // The second number typed on a line of its own goes on the prompt row, after the first.
    if (!console.numberPending()) place.prompt(a);
    const int32_t b = askNumber(console, 1, MaxVertices, [&] { place.prompt(a); });
    place.answered();
    return std::pair{a, b};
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

TreeQuiz::TreeQuiz(Console& console, ReportRows* rows, QuizView* view) : console_(console), rows_(rows), view_(view) {
    // What is left of the dialog's last line answers nothing here.
    console_.dropTypedLine();
}

TreeEdge TreeQuiz::ask(const Growth& growth, const TreeEdge& own) {
    ++asked_;
    viewUp_ = view_ != nullptr && view_->show(growth.tree());
    for (uint8_t wrong = 0; wrong < WrongAnswersBeforeShown; ++wrong) {
        std::optional<BoxPrompt> box;
        std::optional<QuestionRow> question;
        AnswerPlace& place =
            viewUp_ ? static_cast<AnswerPlace&>(question.emplace(console_, lastWrong_)) : box.emplace(console_);
        const std::optional<std::pair<int32_t, int32_t>> pair = readPair(console_, place);
        if (!pair) {
            note(rows_, RowText(ShownOnZeroNote, {}));
            lastWrong_.reset();
            return own;
        }
        const auto [a, b] = *pair;
        const Judgement judgement = growth.judge(static_cast<uint8_t>(a), static_cast<uint8_t>(b));
        const std::string_view verdict = verdictText(judgement.verdict);
        note(rows_, RowText(AnswerNote, {a, b, verdict}));
        if (judgement.verdict == AnswerVerdict::Right) {
            if (wrong == 0) ++rightFirstTime_;
            lastWrong_.reset();
            return judgement.edge;
        }
        place.wrong(a, b, verdict);
        lastWrong_ = WrongPair{a, b, judgement.verdict};
    }
    note(rows_, RowText(ShownAfterThreeWrongNote, {}));
    return own;
}

void TreeQuiz::finish() {
    if (viewUp_) view_->close();
    viewUp_ = false;
}

}  // namespace ostov
