#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace ostov {

// A fixed array indexed 1..N, as the store's arrays are numbered.
template <typename T, std::size_t N>
struct OneBased {
    std::array<T, N> elements{};

    T& operator[](std::size_t i) {
        assert(i >= 1 && i <= N);
        return elements[i - 1];
    }
    const T& operator[](std::size_t i) const {
        assert(i >= 1 && i <= N);
        return elements[i - 1];
    }
    static constexpr std::size_t size() { return N; }
    friend bool operator==(const OneBased&, const OneBased&) = default;
};

}  // namespace ostov
