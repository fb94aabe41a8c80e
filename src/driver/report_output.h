#pragma once

#include <string>
#include <string_view>

namespace ostov {

// Where saved passes go, and the clock that dates them: the machine's, or a
// test's.
class ReportOutput {
public:
    // The local time, as "2024-09-02 08:30:00".
    virtual std::string localTime() = 0;
    // Adds one pass's record at the end; a failure is the output's to keep.
    virtual void append(std::string_view record) = 0;

protected:
    ~ReportOutput() = default;
};

}  // namespace ostov
