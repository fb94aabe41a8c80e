#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ostov::fuzzing {

// A check that does not hold is a finding: libFuzzer keeps the input that
// made the target abort.
[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// The message is put together only when the check fails.
template <typename Message>
void require(bool holds, const Message& what) {
    if (!holds) fail(what());
}

inline void require(bool holds, const char* what) {
    if (!holds) fail(what);
}

}  // namespace ostov::fuzzing
