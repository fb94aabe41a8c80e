#pragma once

#include <string>
#include <vector>

#include "console/run_failures.h"
#include "driver/pass_options.h"
#include "driver/program_outcome.h"
#include "driver/random_graphs.h"

namespace ostov {

// What both programs tell around a run, the terminal program on standard
// error and the page on its message line.

// The lines after a run, without "ostov: ": the outcome's, the seed that was
// chosen for the random graphs (so that the exercise can be given again),
// then the files not saved.
std::vector<std::string> runEndLines(const Outcome& outcome, const RandomGraphs* randomGraphs, const PassOptions& pass,
                                     const RunFailures& failures);

}  // namespace ostov
