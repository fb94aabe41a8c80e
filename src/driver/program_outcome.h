#pragma once

#include <exception>
#include <string>

#include "console/console.h"
#include "console/program_stop.h"
#include "driver/pass_hooks.h"
#include "graph/graph_store.h"
#include "graphics/graphics.h"

namespace ostov {

// How a run ended: its exit code, and a line for standard error (empty when
// there is nothing to say).
struct Outcome {
    ExitCode code = ExitCode::Normal;
    std::string message;
};

// The outcome of an exception that ended a run: a stop carries its code, a
// failed system call is 71, anything else an internal error, 70.
Outcome outcomeOf(const std::exception_ptr& error);

// Runs the dialog to its end, whatever ends it.
Outcome runToOutcome(Console& console, graphics::Graphics& graphics, GraphStore& store, PassHooks* hooks = nullptr);

}  // namespace ostov
