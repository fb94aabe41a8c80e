#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostov {

// Where saved passes go, and the clock that dates them: the machine's, or a
// test's.
class ReportOutput {
public:
    // The highest number of a pass that the output held before the run (0
    // when none): the run's passes are numbered on from it.
    virtual uint32_t lastPass() = 0;
    // The local time, as "2024-09-02 08:30:00".
    virtual std::string localTime() = 0;
    // Adds the record of this pass at the end; a failure is the output's to
    // keep.
    virtual void append(uint32_t pass, std::string_view record) = 0;

protected:
    ~ReportOutput() = default;
};

}  // namespace ostov
