#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ostov {

// The texts tables hold whole phrases, their values as the placeholders %1
// to %9, so that a translation may reword a phrase and put its values in
// another order. Calls words(piece) for each run of the pattern's own text
// and value(k) for each placeholder %k+1, in the order of the pattern;
// nothing is allocated.
template <typename Words, typename Value>
constexpr void forEachPiece(std::string_view pattern, Words&& words, Value&& value) {
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != '%' || pattern[i + 1] < '1' || pattern[i + 1] > '9') continue;
        if (i > start) words(pattern.substr(start, i - start));
        value(static_cast<std::size_t>(pattern[i + 1] - '1'));
        start = i + 2;
        ++i;
    }
    if (start < pattern.size()) words(pattern.substr(start));
}

// The characters of the pattern with its values put in, the k-th value
// widths[k-1] characters wide; a placeholder without a width is left out.
std::size_t filledLength(std::string_view pattern, std::initializer_list<std::size_t> widths);

// The pattern with %k replaced by the k-th value (from 1); a placeholder
// without a value is left out.
std::string fillText(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace ostov
