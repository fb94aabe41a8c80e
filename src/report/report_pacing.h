#pragma once

namespace ostov {

// Told by the search after each edge row of its report and once more after
// the footer, with the cursor at the start of the next row; whatever it does
// (wait for a key) happens before the search goes on.
class ReportPacing {
public:
    virtual void rowWritten() = 0;

protected:
    ~ReportPacing() = default;
};

}  // namespace ostov
