#pragma once

#include <array>
#include <cstdint>

namespace ostov::ansi {

// The numbers of a control sequence, read byte by byte as they stream in,
// so that a list longer than any buffer is still understood: the first few
// by their place, the small ones after those as a set.
struct ControlParameters {
    static constexpr uint16_t Unreadable = UINT16_MAX;  // empty, too big, or with sub-parameters
    static constexpr uint8_t SetLimit = 64;             // later values from here up are not kept

    uint8_t count = 0;  // parameters closed so far (saturates)
    std::array<uint16_t, 4> first{};
    uint64_t later = 0;  // bit v: a parameter after the first four was v

    // A parameter byte ('0' to '9', ';', or any other of 0x30-0x3F, which
    // makes the number being read unreadable).
    void add(uint8_t byte);
    // The number being read is complete: at the final byte.
    void close();

    // Whether a parameter from the place `from` (0-based, at most 4) on was
    // exactly value.
    bool hasFrom(uint8_t from, uint16_t value) const;

private:
    uint16_t value_ = 0;
    bool valueHasDigits_ = false;
    bool valueUnreadable_ = false;
};

}  // namespace ostov::ansi
