/*
 * Gathers the closing messages of a run into one list, in the order they are to be told.
 */
#include "driver/run_lines.h"

#include "console/text_pattern.h"
#include "driver/driver_texts.h"

namespace ostov {

std::vector<std::string> runEndLines(const Outcome& outcome, const RandomGraphs* randomGraphs, const PassOptions& pass,
                                     const RunFailures& failures) {
    std::vector<std::string> lines;
    if (!outcome.message.empty()) lines.push_back(outcome.message);
    // A seed set in the options is not told; without random graphs there is none to tell.
    if (randomGraphs != nullptr && !pass.seed) {
        lines.push_back(fillText(RandomSeedTold, {std::to_string(randomGraphs->seed())}));
    }
    for (std::string& failure : failures.lines()) lines.push_back(std::move(failure));
    return lines;
}

}  // namespace ostov
