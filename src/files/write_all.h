#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace ostov::files {

using WriteClock = std::chrono::steady_clock;

// The one write loop: writes all of bytes, going on after a short write,
// EINTR, or EAGAIN (an output left non-blocking by another program: it waits
// until the output takes more). Returns 0 once everything went, else the
// errno of the failure; ETIMEDOUT when the deadline came first.
int writeEverything(int fd, std::string_view bytes, std::optional<WriteClock::time_point> deadline = std::nullopt);

// As writeEverything with no deadline; a failure throws std::system_error
// naming what was written to ("запись в терминал").
void writeAll(int fd, std::string_view bytes, const char* what);

}  // namespace ostov::files
