#pragma once

#include <cstdint>
#include <string>

#include "driver/graphs_typed_ahead.h"
#include "driver/pass_hooks.h"
#include "driver/report_output.h"

namespace ostov {

// With --save-report: every pass saved once its report is written, the
// graph as typed and the report's rows.
class ReportSaving final : public PassHooks, private ReportRows {
public:
    // graphs, when given, says where each pass's graph came from.
    explicit ReportSaving(ReportOutput& report, const GraphsTypedAhead* graphs = nullptr);

    void passBegins() override;
    ReportRows* reportRows() override;
    void passReported(const Graph& graph) override;

private:
    void row(std::string_view text) override;

    ReportOutput& report_;
    const GraphsTypedAhead* graphs_;
    uint32_t passes_;  // the number of the pass on, or of the last one before the run
    // The rows of the pass's report, one per line; room for the longest
    // report is taken at the start, so the search's rows never allocate.
    std::string rows_;
};

}  // namespace ostov
