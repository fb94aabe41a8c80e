#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace ostov {

inline constexpr uint8_t ScreenWidth = 80;
inline constexpr uint8_t ScreenHeight = 25;

// Attribute byte as a text-mode video buffer holds it: foreground in bits
// 0-3, background in bits 4-6, blink in bit 7.
inline constexpr uint8_t DefaultAttribute = 0x07;
inline constexpr uint8_t ForegroundBits = 0x0F;
inline constexpr uint8_t BackgroundBits = 0x70;
inline constexpr uint8_t BackgroundShift = 4;
inline constexpr uint8_t BlinkBit = 0x80;

inline constexpr uint8_t attributeForeground(uint8_t attr) { return attr & ForegroundBits; }
inline constexpr uint8_t attributeBackground(uint8_t attr) { return (attr & BackgroundBits) >> BackgroundShift; }
inline constexpr bool attributeBlinks(uint8_t attr) { return (attr & BlinkBit) != 0; }

// One character cell: a code page 866 character and its attribute.
struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = DefaultAttribute;
    friend constexpr bool operator==(Cell, Cell) = default;
};

// The 80 x 25 screen, row by row; cellAt takes 1-based screen coordinates.
struct Screen {
    std::array<Cell, ScreenWidth * ScreenHeight> cells{};

    Cell& cellAt(uint8_t x, uint8_t y) { return cells[indexOf(x, y)]; }
    const Cell& cellAt(uint8_t x, uint8_t y) const { return cells[indexOf(x, y)]; }
    friend bool operator==(const Screen&, const Screen&) = default;

private:
    static std::size_t indexOf(uint8_t x, uint8_t y) {
        assert(x >= 1);
        assert(x <= ScreenWidth);
        assert(y >= 1);
        assert(y <= ScreenHeight);
        return std::size_t{y - 1u} * ScreenWidth + (x - 1u);
    }
};

// 1-based screen position.
struct ScreenPosition {
    uint8_t x = 1;
    uint8_t y = 1;
    friend constexpr bool operator==(ScreenPosition, ScreenPosition) = default;
};

}  // namespace ostov
