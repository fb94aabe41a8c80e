#include "report/pass_lines.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "report/report_texts.h"

namespace ostov {
namespace {

// The heading up to its number.
constexpr std::string_view Lead = PassHeading.substr(0, PassHeading.find("%1"));

}  // namespace

void PassLines::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        // Most of a report is the rest of some line: skipped in one search.
        if (state_ == State::RestOfLine) {
            const std::size_t end = bytes.find('\n');
            if (end == std::string_view::npos) return;
            bytes.remove_prefix(end);
        }
        take(bytes.front());
        bytes.remove_prefix(1);
    }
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
                if (number_ > (MaxPassNumber - digit) / 10) {
                    state_ = State::RestOfLine;
                    return;
                }
                digits_ = true;
                number_ = number_ * 10 + digit;
                return;
            }
            if (byte == ',' && digits_) highest_ = std::max(highest_, number_);
            state_ = State::RestOfLine;
            return;
        case State::RestOfLine: return;
    }
}

std::string localTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    std::array<char, 32> text{};
    if (::localtime_r(&now, &local) == nullptr ||
        std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local) == 0) {
        return std::string(TimeUnknown);
    }
    return text.data();
}

}  // namespace ostov
