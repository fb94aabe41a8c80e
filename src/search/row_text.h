#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ostov {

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
    RowText& number(uint32_t value) {
        std::array<char, 10> digits{};
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0) text({&digits[--count], 1});
        return *this;
    }
    std::string_view view() const { return {chars_.data(), length_}; }

private:
    // The longest row, the disconnected one, takes 67 bytes.
    std::array<char, 96> chars_{};
    std::size_t length_ = 0;
};

}  // namespace ostov
