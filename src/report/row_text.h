#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/decimal.h"

namespace ostov {

// The bytes of the longest row with room to spare: the disconnected one
// takes 67, its line end one more.
inline constexpr std::size_t ReportRowCapacity = 96;

// A row's text, put together on the stack: the screen and the saved report
// are given the very same characters.
class RowText {
public:
    RowText& text(std::string_view part) {
        for (const char ch : part) {
            if (length_ < chars_.size()) chars_[length_++] = ch;
        }
        return *this;
    }
    RowText& number(uint32_t value) { return text(Decimal(value).view()); }
    std::string_view view() const { return {chars_.data(), length_}; }

private:
    std::array<char, ReportRowCapacity> chars_{};
    std::size_t length_ = 0;
};

}  // namespace ostov
