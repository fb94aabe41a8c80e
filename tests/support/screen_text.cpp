/*
 * Reads the screen cell by cell into strings: characters go from code page 866 through Unicode to
 * UTF-8, colours become hex digits. The row and line readers build on screenText.
 */
#include "support/screen_text.h"

#include "console/cp866.h"
#include "console/utf8.h"

namespace ostov::testing {

std::string screenText(const Screen& screen, uint8_t x1, uint8_t x2, uint8_t y) {
    std::string text;
    for (uint8_t x = x1; x <= x2; ++x) {
        char bytes[4];
        const uint8_t n = putUtf8(cp866ToUnicode(screen.cellAt(x, y).ch), bytes);
        text.append(bytes, n);
    }
    return text;
}

std::string screenRow(const Screen& screen, uint8_t y) { return screenText(screen, 1, ScreenWidth, y); }

std::vector<std::string> screenLines(const Screen& screen) {
    std::vector<std::string> lines;
    for (uint8_t y = 1; y <= ScreenHeight; ++y) {
        std::string row = screenRow(screen, y);
        // On a blank row the search returns npos, and npos + 1 wraps to 0, so the whole row is
        // erased.
        row.erase(row.find_last_not_of(' ') + 1);
        lines.push_back(row);
    }
    return lines;
}

std::string colourRow(const Screen& screen, uint8_t y, char which) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string row;
    for (uint8_t x = 1; x <= ScreenWidth; ++x) {
        const uint8_t attr = screen.cellAt(x, y).attr;
        // Any letter other than 'b' selects the foreground.
        row += Digits[which == 'b' ? attributeBackground(attr) : attributeForeground(attr)];
    }
    return row;
}

}  // namespace ostov::testing
