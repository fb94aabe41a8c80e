/*
 * Names the needed size first and the current one in brackets: a 60 x 20 terminal reads 80 x 25,
 * then 60 x 20.
 */
#include "ansi/terminal_size.h"

#include "console/decimal.h"

namespace ostov::ansi {

std::string sizeNotice(TerminalSize size) {
    const auto bySize = [](uint16_t columns, uint16_t rows) {
        std::string text(Decimal(columns).view());
        text += " x ";
        text += Decimal(rows).view();
        return text;
    };
    return "Увеличьте окно терминала до " + bySize(ScreenWidth, ScreenHeight) + " (сейчас " +
           bySize(size.columns, size.rows) + ")";
}

}  // namespace ostov::ansi
