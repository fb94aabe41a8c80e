#pragma once

#include <cstdint>
#include <optional>

#include "console/console.h"
#include "report/quiz_view.h"
#include "report/tree_report.h"
#include "search/growth.h"

namespace ostov {

// The student names each edge of the report before its row is written: two
// vertex numbers after a prompt, typed as the dialog's numbers are. A wrong
// pair gets a row saying why and a fresh prompt; after three wrong pairs, or
// 0 as the first number, the row is shown. Every answer goes to rows (the
// saved report) as a note, not as a row of the report. Where a view shows
// the graph, the prompt is asked under it, with the reason of a wrong pair
// before it, and the box gets the same rows once the pair is typed;
// elsewhere the prompt is a row of the box.
class TreeQuiz {
public:
    TreeQuiz(Console& console, ReportRows* rows, QuizView* view = nullptr);

    // Asks for the edge the growth takes next (own: the method's own
    // choice); gives the edge to take, named or shown, with the cursor where
    // its row goes.
    TreeEdge ask(const Growth& growth, const TreeEdge& own);
    // No more edges: the view's picture is taken off.
    void finish();

    uint8_t rightFirstTime() const { return rightFirstTime_; }
    uint8_t asked() const { return asked_; }

    // A pair named wrong, and why.
    struct WrongPair {
        int32_t a = 0;
        int32_t b = 0;
        AnswerVerdict verdict = AnswerVerdict::NoSuchEdge;
    };

private:
    Console& console_;
    ReportRows* rows_;
    QuizView* view_;
    bool viewUp_ = false;
    // The last pair named wrong: the prompt under the picture says why, the
    // next prompt too when the third wrong pair had the row shown.
    std::optional<WrongPair> lastWrong_;
    uint8_t rightFirstTime_ = 0;
    uint8_t asked_ = 0;
};

// The text of a verdict as the quiz writes it: "верно", or why not.
std::string_view verdictText(AnswerVerdict verdict);

}  // namespace ostov
