#include <gtest/gtest.h>

#include <stdexcept>

#include "terminal/crash_guard.h"

namespace ostov::terminal {
namespace {

// The crash handler knows one set of modes and one buffer: a second guard while the first lives would take
// them over, and its end would leave the first one's terminal unguarded. Once the first has gone, another may
// come.
TEST(CrashGuard, OneAtATime) {
    {
        const CrashGuard first(-1, nullptr, -1, "first");
        EXPECT_THROW(CrashGuard(-1, nullptr, -1, "second"), std::logic_error);
    }
    EXPECT_NO_THROW(CrashGuard(-1, nullptr, -1, "next"));
}

}  // namespace
}  // namespace ostov::terminal
