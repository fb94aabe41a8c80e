/*
 * Finds the highest pass number among a report's heading lines, reading byte by byte. The state
 * lives between calls, so a line may be split anywhere across two feeds, even inside a letter of
 * the lead.
 */
#include "files/pass_lines.h"

#include <algorithm>

namespace ostov::files {
namespace {

constexpr std::string_view Lead = "# Проход ";

}  // namespace

void PassLines::feed(std::string_view bytes) {
    for (const char byte : bytes) take(byte);
}

void PassLines::take(char byte) {
    if (byte == '\n') {
        state_ = State::Lead;
        matched_ = 0;
        return;
    }
    switch (state_) {
        case State::Lead:
            if (byte != Lead[matched_]) {
                state_ = State::RestOfLine;
            } else if (++matched_ == Lead.size()) {
                state_ = State::Number;
                digits_ = false;
                number_ = 0;
            }
            return;
        case State::Number:
            if (byte >= '0' && byte <= '9') {
                const auto digit = static_cast<uint32_t>(byte - '0');
                // Tested before multiplying, so number_ never passes MaxPassNumber or wraps; a
                // line with a larger number is ignored.
                if (number_ > (MaxPassNumber - digit) / 10) {
                    state_ = State::RestOfLine;
                    return;
                }
                digits_ = true;
                number_ = number_ * 10 + digit;
                return;
            }
            // Only a comma after a digit makes the number count: "12," gives 1, then 12, while a
            // line that ends after "12" changes nothing.
            if (byte == ',' && digits_) highest_ = std::max(highest_, number_);
            state_ = State::RestOfLine;
            return;
        case State::RestOfLine: return;
    }
}

}  // namespace ostov::files
