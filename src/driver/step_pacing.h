#pragma once

#include "console/console.h"
#include "report/report_pacing.h"

namespace ostov {

// --steps: the report waits for a key after each row, until Esc answers a
// wait; the rest of that report is then written at once. One per report.
class StepPacing final : public ReportPacing {
public:
    explicit StepPacing(Console& console) : console_(console) {}

    void rowWritten() override;

private:
    Console& console_;
    bool waiting_ = true;
};

}  // namespace ostov
