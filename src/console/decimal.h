#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ostov {

// A number in decimal, most significant digit first, without leading blanks
// or zeros; a minus sign before a negative one. It is written on the stack:
// the dialog, the search and the picture stage allocate nothing.
class Decimal {
public:
    explicit Decimal(int64_t value);

    // Valid while this object lives.
    std::string_view view() const { return {digits_.data() + first_, digits_.size() - first_}; }

private:
    std::array<char, 20> digits_{};  // the longest, INT64_MIN, takes 20
    uint8_t first_ = 0;
};

}  // namespace ostov
