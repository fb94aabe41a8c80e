#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace ostov::files {

using WriteClock = std::chrono::steady_clock;

// A descriptor watched beside the output while a write waits for it (the
// signal pipe), so that what it brings is answered even when the output
// never takes another byte.
class WriteWatch {
public:
    virtual ~WriteWatch() = default;
    virtual int fd() const = 0;
    // fd has become readable: takes what it holds, and throws to give the
    // write up; the write goes on when it returns.
    virtual void readable() = 0;
    // What the output has just taken, piece by piece as it goes, so that a
    // write given up is known to its last byte.
    virtual void took(std::string_view /*bytes*/) {}
};

// The one write loop: writes all of bytes, going on after a short write,
// EINTR, or EAGAIN (a non-blocking output: it waits until the output takes
// more, with the watch beside it). Returns 0 once everything went, else the
// errno of the failure; ETIMEDOUT when the deadline came first.
int writeEverything(int fd, std::string_view bytes, std::optional<WriteClock::time_point> deadline = std::nullopt,
                    WriteWatch* watch = nullptr);

// As writeEverything with no deadline; a failure throws std::system_error
// naming what was written to ("запись в терминал").
void writeAll(int fd, std::string_view bytes, const char* what, WriteWatch* watch = nullptr);

}  // namespace ostov::files
