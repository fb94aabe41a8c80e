#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/device.h"
#include "driver/pass_options.h"
#include "driver/program_outcome.h"
#include "driver/random_graphs.h"
#include "driver/report_output.h"
#include "driver/saving_display.h"
#include "graph/graph_file.h"
#include "graphics/display.h"

namespace ostov {

// The terminal as a run has it: the keyboard and screen, the picture
// display, and the frame kept back. Destroying it hands the terminal back.
class RunTerminal {
public:
    virtual ~RunTerminal() = default;

    virtual Device& device() = 0;
    virtual graphics::Display& display() = 0;
    // What the console writes on it: the screen, or lines (--plain).
    virtual ConsoleOutput output() const { return ConsoleOutput::Screen; }
    // Sends the frame that present kept back because more keys were waiting.
    virtual void flush() = 0;
};

// Takes the terminal over; throws when it cannot.
using TakeOver = std::function<std::unique_ptr<RunTerminal>()>;

// What the command line adds to a run.
struct RunAdditions {
    std::vector<GraphFile> graphFiles;  // --graph: the graphs of each file, typed ahead one per pass
    ReportOutput* report = nullptr;     // --save-report: where every pass is saved
    SavingDisplay::Save savePicture;    // --save-pictures: each picture, saved once the user sees it
    PassOptions pass;
    RandomGraphs* randomGraphs = nullptr;  // --random: a graph for each pass no file's graph is left for
};

// The program's run: takes the terminal over, runs the dialog on it to its
// outcome as runToOutcome does, and hands the terminal back before it
// returns, with no picture left shown. A failure to take it over is the
// outcome.
Outcome runInTerminal(const TakeOver& takeOver, const RunAdditions& additions);

}  // namespace ostov
