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

// The scan codes of keys without a character, as the PC keyboard gives them.
namespace scan {
inline constexpr uint8_t Up = 72, Down = 80, Left = 75, Right = 77, Home = 71, End = 79, PageUp = 73, PageDown = 81,
                         Insert = 82, Delete = 83, ShiftTab = 15;
inline constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68,
                         F11 = 133, F12 = 134;
}  // namespace scan

}  // namespace ostov::key
