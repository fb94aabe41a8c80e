#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "driver/fed_keyboard.h"
#include "driver/pass_hooks.h"
#include "graph/graph_file.h"

namespace ostov {

// The graphs of --graph typed ahead: as a pass begins, the keys of the next
// graph while any are left; then the user types. A graph's keys are made
// when its pass begins, so that a file of millions of graphs costs no more
// than its graphs.
class GraphsTypedAhead final : public PassHooks {
public:
    // files: the graphs of each file, in order; they must outlive the run.
    GraphsTypedAhead(FedKeyboard& keyboard, const std::vector<GraphFile>& files) : keyboard_(keyboard), files_(files) {}

    void passBegins() override;
    ReportRows* reportRows() override { return nullptr; }
    void passReported(const GraphStore&) override {}

private:
    FedKeyboard& keyboard_;
    const std::vector<GraphFile>& files_;
    std::size_t file_ = 0;  // the next graph: files_[file_].graph(graph_)
    std::size_t graph_ = 0;
    std::string keys_;  // the keys fed last, which the keyboard reads from here
};

}  // namespace ostov
