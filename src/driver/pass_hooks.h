#pragma once

#include "graph/graph_store.h"
#include "search/tree_report.h"

namespace ostov {

// What a run may add to each pass without changing it: something done as the
// pass begins, the rows of its report, and something done once it is reported.
class PassHooks {
public:
    // The menu key has been read; the entry comes next.
    virtual void passBegins() = 0;
    // Where the search hands its report rows, or nothing.
    virtual ReportRows* reportRows() = 0;
    // The search has written its report; the store still holds every entry
    // of the pass, its list closed.
    virtual void passReported(const GraphStore& store) = 0;

protected:
    ~PassHooks() = default;
};

}  // namespace ostov
