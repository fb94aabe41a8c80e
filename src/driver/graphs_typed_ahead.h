#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "driver/fed_keyboard.h"
#include "driver/pass_hooks.h"

namespace ostov {

// The graphs of --graph typed ahead: as a pass begins, the keys of the next
// graph while any are left; then the user types.
class GraphsTypedAhead final : public PassHooks {
public:
    // graphKeys: the keys of each graph, in order (see graphKeys); they are
    // fed from here, so they must outlive the run.
    GraphsTypedAhead(FedKeyboard& keyboard, const std::vector<std::string>& graphKeys)
        : keyboard_(keyboard), graphKeys_(graphKeys) {}

    void passBegins() override;
    ReportRows* reportRows() override { return nullptr; }
    void passReported(const GraphStore&) override {}

private:
    FedKeyboard& keyboard_;
    const std::vector<std::string>& graphKeys_;
    std::size_t next_ = 0;
};

}  // namespace ostov
