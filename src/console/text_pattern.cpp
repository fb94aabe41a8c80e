#include "console/text_pattern.h"

namespace ostov {

std::string fillText(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    forEachPiece(
        pattern, [&text](std::string_view words) { text += words; },
        [&text, values](std::size_t index) {
            if (index < values.size()) text += values.begin()[index];
        });
    return text;
}

}  // namespace ostov
