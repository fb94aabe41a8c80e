/*
 * Pads by characters, not bytes, so Cyrillic lines keep the right border aligned.
 */
#include "support/report_box.h"

#include <algorithm>
#include <cstddef>

namespace ostov::testing {
namespace {

std::size_t displayLength(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::string reportBoxLine(std::string_view text) {
    // The text may have at most 38 characters, since the subtraction is unsigned.
    return ReportIndent + "│     " + std::string(text) + std::string(38 - displayLength(text), ' ') + "│";
}

}  // namespace ostov::testing
