/*
 * Fills the notice for a terminal too small with the columns and rows needed first, then those it
 * has.
 */
#include "ansi/terminal_size.h"

#include "ansi/ansi_texts.h"
#include "console/decimal.h"
#include "console/text_pattern.h"

namespace ostov::ansi {

std::string sizeNotice(TerminalSize size) {
    return fillText(TerminalTooSmall, {Decimal(ScreenWidth).view(), Decimal(ScreenHeight).view(),
                                       Decimal(size.columns).view(), Decimal(size.rows).view()});
}

}  // namespace ostov::ansi
