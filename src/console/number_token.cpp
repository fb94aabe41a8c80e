/*
 * Parses a whole token or refuses it; there is no partial result. parseNumberToken strips the
 * prefix and picks base and limit, and digitsValue adds up the digits that digitValue checks one
 * by one. A lone sign or "$" leaves no digits and is refused.
 */
#include "console/number_token.h"

namespace ostov {
namespace {

std::optional<uint8_t> digitValue(char c, uint8_t base) {
    uint8_t value = 0;
    if (c >= '0' && c <= '9') {
        value = static_cast<uint8_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
        value = static_cast<uint8_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
        value = static_cast<uint8_t>(c - 'A' + 10);
    } else {
        return std::nullopt;
    }
    if (value >= base) return std::nullopt;
    return value;
}

// Digits in the base, refused as soon as the value passes the limit.
std::optional<uint64_t> digitsValue(std::string_view digits, uint8_t base, uint64_t limit) {
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (const char c : digits) {
        const auto digit = digitValue(c, base);
        if (!digit) return std::nullopt;
        // This cannot overflow: value is at most 2^32 - 1 before the step, and 16 times that plus
        // 15 fits in 64 bits.
        value = value * base + *digit;
        if (value > limit) return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<int32_t> parseNumberToken(std::string_view token) {
    if (!token.empty() && token.front() == '$') {
        const auto value = digitsValue(token.substr(1), 16, UINT32_MAX);
        if (!value) return std::nullopt;
        // The bits are kept as they are, so "$FFFFFFFF" gives -1.
        return static_cast<int32_t>(static_cast<uint32_t>(*value));
    }
    bool negative = false;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const uint64_t limit = negative ? uint64_t{INT32_MAX} + 1 : uint64_t{INT32_MAX};
    const auto value = digitsValue(token, 10, limit);
    if (!value) return std::nullopt;
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(*value) : static_cast<int64_t>(*value));
}

}  // namespace ostov
