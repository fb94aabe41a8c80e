/*
 * Renders the collected failures as lines, the kind choosing the pattern that the error's own line
 * fills.
 */
#include "console/run_failures.h"

#include <string_view>

#include "console/console_texts.h"
#include "console/text_pattern.h"

namespace ostov {
namespace {

std::string_view toldAs(RunFailures::Kind kind) {
    switch (kind) {
        case RunFailures::Kind::Picture: return PictureNotSaved;
        case RunFailures::Kind::Report: return ReportNotSaved;
        case RunFailures::Kind::ReportRepaired: return ReportRepaired;
    }
    return ReportNotSaved;
}

}  // namespace

std::vector<std::string> RunFailures::lines() const {
    std::vector<std::string> lines;
    // Two passes put the pictures first and keep the order of adding within each group, with no
    // sorting of failures_.
    for (const bool pictures : {true, false}) {
        for (const Failure& failure : failures_) {
            if ((failure.kind == Kind::Picture) != pictures) continue;
            lines.push_back(fillText(toldAs(failure.kind), {failure.error.line()}));
        }
    }
    return lines;
}

}  // namespace ostov
