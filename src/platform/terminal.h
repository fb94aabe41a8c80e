#pragma once

#include <memory>

#include "console/device.h"

namespace ostov::platform {

// The user's terminal on standard input and output, as a Device. Creating it
// takes the terminal over (raw keyboard, signal handling, one clear); the
// destructor gives every change back in reverse order and leaves the last
// screen standing.
class Terminal final : public Device {
public:
    Terminal();
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    void present(const Screen& screen, ScreenPosition cursor) override;
    KeyEvent nextKey() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ostov::platform
