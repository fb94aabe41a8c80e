#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "driver/fed_keyboard.h"
#include "driver/pass_hooks.h"
#include "driver/random_graphs.h"

namespace ostov {

// The graphs of --graph typed ahead: as a pass begins, the keys of the next
// graph while any are left; then, with --random, a random graph; else the
// user types.
class GraphsTypedAhead final : public PassHooks {
public:
    // graphKeys: the keys of each graph, in order (see graphKeys); they are
    // fed from here, so they must outlive the run. random may be null.
    GraphsTypedAhead(FedKeyboard& keyboard, const std::vector<std::string>& graphKeys, RandomGraphs* random = nullptr)
        : keyboard_(keyboard), graphKeys_(graphKeys), random_(random) {}

    void passBegins() override;
    ReportRows* reportRows() override { return nullptr; }
    void passReported(const GraphStore&) override {}

    // Where this pass's graph came from, as its saved pass says: empty but
    // for a random graph.
    std::string_view source() const { return source_; }

private:
    FedKeyboard& keyboard_;
    const std::vector<std::string>& graphKeys_;
    std::size_t next_ = 0;
    RandomGraphs* random_;
    // The keys of this pass's random graph, fed from here.
    std::string randomKeys_;
    std::string source_;
};

}  // namespace ostov
