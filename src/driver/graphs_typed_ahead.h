#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "driver/fed_keyboard.h"
#include "driver/graph_keys.h"
#include "driver/pass_hooks.h"
#include "driver/random_graphs.h"
#include "graph/graph_file.h"

namespace ostov {

// The graphs of --graph typed ahead: as a pass begins, the keys of the next
// graph while any are left; then, with --random, a random graph; else the
// user types. A graph's keys are made when its pass begins, so that a file
// of millions of graphs costs no more than its graphs.
class GraphsTypedAhead final : public PassHooks {
public:
    // files: the graphs of each file, in order; they must outlive the run.
    // random may be null.
    GraphsTypedAhead(FedKeyboard& keyboard, const std::vector<GraphFile>& files, RandomGraphs* random = nullptr,
                     KeyWaits waits = KeyWaits::Keys)
        : keyboard_(keyboard), files_(files), random_(random), waits_(waits) {}

    void passBegins() override;
    ReportRows* reportRows() override { return nullptr; }
    void passReported(const Graph&) override {}

    // Where this pass's graph came from, as its saved pass says: empty but
    // for a random graph.
    std::string_view source() const { return source_; }

private:
    FedKeyboard& keyboard_;
    const std::vector<GraphFile>& files_;
    std::size_t file_ = 0;  // the next graph: files_[file_].graph(graph_)
    std::size_t graph_ = 0;
    RandomGraphs* random_;
    KeyWaits waits_;
    std::string keys_;  // the keys fed last, which the keyboard reads from here
    std::string source_;
};

}  // namespace ostov
