#pragma once

#include <cstdint>
#include <optional>

#include "console/console.h"

namespace ostov {

// Reads numbers until one lies in low..high. Each one refused rings the bell
// and is followed by askAgain, which puts the prompt back where the next
// number is typed: refused input gets no message.
template <typename AskAgain>
int32_t askNumber(Console& console, int32_t low, int32_t high, AskAgain&& askAgain) {
    for (;;) {
        const std::optional<int32_t> typed = console.readNumber();
        if (typed && *typed >= low && *typed <= high) return *typed;
        console.refuse();
        askAgain();
    }
}

}  // namespace ostov
