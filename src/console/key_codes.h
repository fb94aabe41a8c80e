#pragma once

#include <cstdint>

namespace ostov::key {

// The codes readKey gives for the keys the program answers; they are also
// the bytes a terminal sends for them.
inline constexpr uint8_t Backspace = 8;
inline constexpr uint8_t Tab = 9;
inline constexpr uint8_t Enter = 13;
inline constexpr uint8_t Escape = 27;
// A key without a character: this code first, its scan code next.
inline constexpr uint8_t Extended = 0;

}  // namespace ostov::key
