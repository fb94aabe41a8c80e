/*
 * Fills a pattern's placeholders or only measures the result, both through forEachPiece, so that
 * text and length agree on what a placeholder is.
 */
#include "console/text_pattern.h"

#include "console/utf8.h"

namespace ostov {

std::string fillText(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    forEachPiece(
        pattern, [&text](std::string_view words) { text += words; },
        [&text, values](std::size_t index) {
            // Pattern "%2-%1" with values "a", "b" asks for index 1, then 0: "b-a".
            if (index < values.size()) text += values.begin()[index];
        });
    return text;
}

std::size_t filledLength(std::string_view pattern, std::initializer_list<std::size_t> widths) {
    std::size_t length = 0;
    // Counts characters, not bytes.
    forEachPiece(
        pattern, [&length](std::string_view words) { length += utf8Length(words); },
        [&length, widths](std::size_t index) {
            if (index < widths.size()) length += widths.begin()[index];
        });
    return length;
}

}  // namespace ostov
