#pragma once

#include <cstdint>

#include "console/console.h"
#include "report/tree_report.h"
#include "search/growth.h"

namespace ostov {

// The student names each edge of the report before its row is written: two
// vertex numbers after a prompt row in the box, typed as the dialog's
// numbers are. A wrong pair gets a row saying why and a fresh prompt; after
// three wrong pairs, or 0 as the first number, the row is shown. Every answer
// goes to rows (the saved report) as a note, not as a row of the report.
class TreeQuiz {
public:
    TreeQuiz(Console& console, ReportRows* rows);

    // Asks for the edge the growth takes next (own: the method's own
    // choice); gives the edge to take, named or shown, with the cursor where
    // its row goes.
    TreeEdge ask(const Growth& growth, const TreeEdge& own);

    uint8_t rightFirstTime() const { return rightFirstTime_; }
    uint8_t asked() const { return asked_; }

private:
    Console& console_;
    ReportRows* rows_;
    uint8_t rightFirstTime_ = 0;
    uint8_t asked_ = 0;
};

// The text of a verdict as the quiz writes it: "верно", or why not.
std::string_view verdictText(AnswerVerdict verdict);

}  // namespace ostov
