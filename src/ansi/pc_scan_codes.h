#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ostov::ansi {

// The PC scan code of a key that a terminal sends as an escape sequence.
// `sequence` is the sequence after its introducer (ESC [ or ESC O) with any
// modifier parameter taken off: "A" for Up, "3~" for Delete, "[A" for the
// Linux console's F1.
std::optional<uint8_t> scanCodeOfSequence(std::string_view sequence);

}  // namespace ostov::ansi
