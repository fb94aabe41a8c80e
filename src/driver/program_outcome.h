#pragma once

#include <exception>
#include <functional>
#include <string>

#include "console/console.h"
#include "console/program_stop.h"
#include "driver/pass_hooks.h"
#include "driver/pass_options.h"
#include "graphics/display.h"
#include "graphics/graphics.h"

namespace ostov {

// How a run ended: its exit code, and a line for standard error (empty when
// there is nothing to say).
struct Outcome {
    ExitCode code = ExitCode::Normal;
    std::string message;
};

// The outcome of an exception that ended a run: a stop carries its code, a
// failed system call is 71, anything else an internal error, 70 (memory
// running out told as such).
Outcome outcomeOf(const std::exception_ptr& error);

// Sends the frame that the last present kept back (a terminal keeps one back
// while keys wait); empty for a device that keeps none.
using FlushFrame = std::function<void()>;

// Runs the dialog to its end, whatever ends it, then takes the one way out:
// the display (the one graphics shows on) is closed and the last text frame
// presented and flushed, so that what a stop wrote ("^C") is seen. A failure
// on the way out is the outcome, unless the run had ended with the terminal
// gone already (a hang-up, a failed system call).
Outcome runToOutcome(Console& console, graphics::Graphics& graphics, graphics::Display& display,
                     PassHooks* hooks = nullptr, const PassOptions& options = {}, const FlushFrame& flush = {});

}  // namespace ostov
