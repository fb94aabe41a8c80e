#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ostov {

// A typed number: an optional sign and decimal digits within the 32-bit
// signed range, or "$" and hexadecimal digits worth at most 32 bits, taken
// as a signed 32-bit pattern. Anything else is not a number.
std::optional<int32_t> parseNumberToken(std::string_view token);

}  // namespace ostov
