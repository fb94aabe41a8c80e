#pragma once

#include "terminal/key_source.h"
#include "terminal/raw_keyboard.h"
#include "terminal/signal_pipe.h"

namespace ostov::terminal {

// The keys as the system delivers them: poll and read of the keyboard's
// descriptor and of the signal pipe, on the steady clock.
class PolledKeyboard final : public KeySource {
public:
    // A terminal read in lines has ended its input with Ctrl+D where a read
    // gives nothing; read raw, only a terminal that has hung up gives nothing.
    PolledKeyboard(int keyboardFd, bool isTerminal, SignalPipe& signals, Typing typing = Typing::Keys)
        : fd_(keyboardFd), isTerminal_(isTerminal), typing_(typing), signals_(signals) {}

    WaitClock::time_point now() override { return WaitClock::now(); }
    Ready poll(std::optional<WaitClock::duration> timeout, Watch watch) override;
    // Throws std::system_error on a failure other than the terminal hanging up.
    ReadResult read(std::span<uint8_t> buffer, std::size_t& length) override;
    std::optional<int> takeSignal() override { return signals_.take(); }
    void discardInput() override;

private:
    int fd_;
    bool isTerminal_;
    Typing typing_;
    SignalPipe& signals_;
};

}  // namespace ostov::terminal
