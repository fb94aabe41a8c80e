#pragma once

#include <cstdint>
#include <optional>

#include "console/console.h"
#include "console/console_texts.h"

namespace ostov {

// Reads numbers until one lies in low..high. Each one refused rings the bell
// (in lines: says which numbers are taken) and is followed by askAgain,
// which puts the prompt back where the next number is typed: the screen
// gives refused input no message.
template <typename AskAgain>
int32_t askNumber(Console& console, int32_t low, int32_t high, AskAgain&& askAgain) {
    for (;;) {
        const std::optional<int32_t> typed = console.readNumber();
        if (typed && *typed >= low && *typed <= high) return *typed;
        console.refuse(NumberRefused, {low, high});
        askAgain();
    }
}

}  // namespace ostov
