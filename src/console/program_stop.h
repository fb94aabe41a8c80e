#pragma once

#include <cstdint>
#include <exception>
#include <functional>

namespace ostov {

enum class ExitCode : uint8_t {
    Normal = 0,
    GraphicsNotStarted = 1,
    UsageOrInputError = 2,  // the command line, or a file it names, cannot be used
    InternalError = 70,
    SystemError = 71,
    HangUp = 129,
    Quit = 131,
    Terminated = 143,
    Break = 255,
};

// The one way a program stop travels: thrown where the stop is noticed,
// caught in runToOutcome, which closes the display and shows the last frame
// before the terminal is handed back.
class ProgramStop : public std::exception {
public:
    explicit ProgramStop(ExitCode code) : code_(code) {}
    ExitCode code() const { return code_; }
    const char* what() const noexcept override { return "program stop"; }

private:
    ExitCode code_;
};

// What long work calls between its parts, so that a stop need not wait for
// the whole of it: it returns to go on, and throws (ProgramStop) to give the
// work up. Empty: nothing is asked.
using StopCheck = std::function<void()>;

}  // namespace ostov
