#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "ansi/terminal_colours.h"
#include "console/screen.h"

namespace ostov::ansi {

// One row of the text screen as it stands, and the cursor's column on it:
// what a question's picture shows of the text screen under itself.
struct ScreenRow {
    std::array<Cell, ScreenWidth> cells{};
    std::optional<uint8_t> cursor;  // the cursor's column, when it is on this row

    static ScreenRow of(const Screen& screen, uint8_t y, ScreenPosition cursor);
    friend bool operator==(const ScreenRow&, const ScreenRow&) = default;
};

// The bytes that write the row on the window's row windowRow, in its first
// columns (at most ScreenWidth), with the cursor left on it where it is on
// the row, else hidden.
std::string screenRowBytes(const ScreenRow& row, uint16_t windowRow, uint16_t columns, ColourMode colours);

}  // namespace ostov::ansi
