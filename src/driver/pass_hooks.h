#pragma once

#include <cassert>

#include "graph/graph.h"
#include "report/tree_report.h"

namespace ostov {

// What a run may add to each pass without changing it: something done as the
// pass begins, the rows of its report, and something done once it is reported.
class PassHooks {
public:
    // The menu key has been read; the entry comes next.
    virtual void passBegins() = 0;
    // Where the search hands its report rows, or nothing.
    virtual ReportRows* reportRows() = 0;
    // The search has written its report on the pass's graph.
    virtual void passReported(const Graph& graph) = 0;

protected:
    ~PassHooks() = default;
};

// Two hooks as one, each told of every pass, the first first. At most one of
// them takes the report's rows.
class JoinedHooks final : public PassHooks {
public:
    JoinedHooks(PassHooks& first, PassHooks& second) : first_(first), second_(second) {}

    void passBegins() override {
        first_.passBegins();
        second_.passBegins();
    }
    ReportRows* reportRows() override {
        ReportRows* const rows = first_.reportRows();
        assert(rows == nullptr || second_.reportRows() == nullptr);
        return rows != nullptr ? rows : second_.reportRows();
    }
    void passReported(const Graph& graph) override {
        first_.passReported(graph);
        second_.passReported(graph);
    }

private:
    PassHooks& first_;
    PassHooks& second_;
};

}  // namespace ostov
