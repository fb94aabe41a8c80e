#include "console/decimal.h"

namespace ostov {

Decimal::Decimal(int64_t value) {
    // The magnitude in unsigned arithmetic: -INT64_MIN does not fit its type.
    uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    first_ = static_cast<uint8_t>(digits_.size());
    do {
        digits_[--first_] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits_[--first_] = '-';
}

}  // namespace ostov
