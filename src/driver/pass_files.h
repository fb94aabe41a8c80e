#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "driver/fed_keyboard.h"
#include "driver/pass_hooks.h"
#include "driver/random_graphs.h"
#include "driver/report_output.h"

namespace ostov {

// The files of a run around its passes: the graphs of --graph typed ahead,
// one per pass while any are left, and with --save-report every pass saved
// once its report is written. With --random, each pass that no file's graph
// is left for gets a random graph, typed ahead the same way.
class PassFiles final : public PassHooks, private ReportRows {
public:
    // passKeys: the keys of each graph, in order (see graphKeys); they are
    // fed from here, so they must outlive the run. report and random may be null.
    PassFiles(FedKeyboard& keyboard, const std::vector<std::string>& passKeys, ReportOutput* report,
              RandomGraphs* random = nullptr);

    void passBegins() override;
    ReportRows* reportRows() override;
    void passReported(const GraphStore& store) override;

private:
    void row(std::string_view text) override;

    FedKeyboard& keyboard_;
    const std::vector<std::string>& passKeys_;
    std::size_t nextGraph_ = 0;
    ReportOutput* report_;
    RandomGraphs* random_;
    // The keys of this pass's random graph, and what the saved pass says of it.
    std::string randomKeys_;
    std::string source_;
    uint32_t passes_ = 0;
    // The rows of the pass's report, one per line; room for the longest
    // report is taken at the start, so the search's rows never allocate.
    std::string rows_;
};

}  // namespace ostov
