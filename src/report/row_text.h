#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "console/decimal.h"
#include "console/text_pattern.h"

namespace ostov {

// The bytes of the longest row with room to spare: the disconnected one
// takes 67, its line end one more.
inline constexpr std::size_t ReportRowCapacity = 96;

// A value put into a row's text: a number or words.
class RowValue {
public:
    template <std::integral Number>
    constexpr RowValue(Number number) : number_(static_cast<int64_t>(number)), isNumber_(true) {}
    constexpr RowValue(std::string_view words) : words_(words) {}

    bool isNumber() const { return isNumber_; }
    int64_t number() const { return number_; }
    std::string_view words() const { return words_; }

private:
    std::string_view words_;
    int64_t number_ = 0;
    bool isNumber_ = false;
};

// A row's text, put together on the stack: the screen and the saved report
// are given the very same characters.
class RowText {
public:
    // A texts table's pattern, %k the k-th value.
    RowText(std::string_view pattern, std::initializer_list<RowValue> values) {
        forEachPiece(
            pattern, [this](std::string_view words) { text(words); },
            [this, values](std::size_t index) {
                if (index >= values.size()) return;
                const RowValue& value = values.begin()[index];
                if (value.isNumber()) {
                    text(Decimal(value.number()).view());
                } else {
                    text(value.words());
                }
            });
    }

    std::string_view view() const { return {chars_.data(), length_}; }

private:
    void text(std::string_view part) {
        for (const char ch : part) {
            if (length_ < chars_.size()) chars_[length_++] = ch;
        }
    }

    std::array<char, ReportRowCapacity> chars_{};
    std::size_t length_ = 0;
};

}  // namespace ostov
