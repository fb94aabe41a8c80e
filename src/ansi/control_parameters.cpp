/*
 * Gathers one number at a time in value_ and its two flags; close() files it by place or in the
 * set, then clears them for the next.
 */
#include "ansi/control_parameters.h"

namespace ostov::ansi {

void ControlParameters::add(uint8_t byte) {
    if (byte == ';') {
        close();
    } else if (byte >= '0' && byte <= '9') {
        const uint32_t next = value_ * 10u + (byte - '0');
        // The flag holds until close(), so a wrapped value_ is not used: 6553 then '5' makes
        // 65535, already unreadable.
        if (next >= Unreadable) valueUnreadable_ = true;
        value_ = static_cast<uint16_t>(next);
        valueHasDigits_ = true;
    } else {
        valueUnreadable_ = true;  // a sub-parameter or a misplaced marker
    }
}

void ControlParameters::close() {
    const uint16_t closed = valueHasDigits_ && !valueUnreadable_ ? value_ : Unreadable;
    if (count < first.size()) {
        first[count] = closed;
    } else if (closed < SetLimit) {
        later |= uint64_t{1} << closed;
    }
    if (count < UINT8_MAX) ++count;
    value_ = 0;
    valueHasDigits_ = false;
    valueUnreadable_ = false;
}

bool ControlParameters::hasFrom(uint8_t from, uint16_t value) const {
    for (uint8_t i = from; i < first.size() && i < count; ++i) {
        if (first[i] == value) return true;
    }
    // The limit is tested first, as shifting by 64 or more is undefined.
    return value < SetLimit && (later >> value & 1u) != 0;
}

}  // namespace ostov::ansi
