#pragma once

#include <cstdint>
#include <string_view>

#include "console/run_failures.h"

namespace ostov::web {

// The saved report as the page keeps it: in the page's storage, across
// reloads, in the very file format of --save-report (the page downloads it
// as it stands). A run numbers its passes on from the highest pass stored
// when it began; each record is added whole, one tab at a time. A failure
// (the storage full or refused) does not stop the run: it goes to the run's
// failures.
class StoredReport {
public:
    explicit StoredReport(RunFailures& failures);

    uint32_t lastPass() const { return lastPass_; }
    void append(uint32_t pass, std::string_view record);

private:
    uint32_t lastPass_ = 0;
    RunFailures& failures_;
};

}  // namespace ostov::web
