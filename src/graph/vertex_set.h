#pragma once

#include <array>
#include <cassert>
#include <cstdint>

namespace ostov {

// A set of vertex numbers 0..63 in 8 bytes: v is bit v mod 8 of byte v div 8.
class VertexSet {
public:
    void makeEmpty() { bytes_ = {}; }
    void add(uint8_t v) {
        assert(v < 64);
        bytes_[v / 8] |= static_cast<uint8_t>(1u << (v % 8));
    }
    // Any number may be asked about; those above 63 are never in the set.
    bool contains(uint8_t v) const { return v < 64 && (bytes_[v / 8] >> (v % 8) & 1u) != 0; }
    bool empty() const { return bytes_ == std::array<uint8_t, 8>{}; }
    friend bool operator==(const VertexSet&, const VertexSet&) = default;

private:
    std::array<uint8_t, 8> bytes_{};
};

}  // namespace ostov
