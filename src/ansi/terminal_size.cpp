#include "ansi/terminal_size.h"

namespace ostov::ansi {

std::string sizeNotice(TerminalSize size) {
    const auto bySize = [](uint16_t columns, uint16_t rows) {
        return std::to_string(columns) + " x " + std::to_string(rows);
    };
    return "Увеличьте окно терминала до " + bySize(ScreenWidth, ScreenHeight) + " (сейчас " +
           bySize(size.columns, size.rows) + ")";
}

}  // namespace ostov::ansi
