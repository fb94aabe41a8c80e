#pragma once

#include <cstdint>

#include "console/console.h"

namespace ostov {

// A row of the active window, found again after the window has scrolled.
struct WindowRow {
    uint8_t row = 1;
    uint32_t scrolledBefore = 0;  // the window's scrolled rows when it was taken

    static WindowRow ofCursor(const Console& console) { return {console.whereY(), console.scrolledRows()}; }
    // Where it is now; 1 once it has scrolled out of the window.
    int32_t now(const Console& console) const {
        const int64_t moved = int64_t{row} - (int64_t{console.scrolledRows()} - scrolledBefore);
        return static_cast<int32_t>(moved < 1 ? 1 : moved);
    }
};

}  // namespace ostov
