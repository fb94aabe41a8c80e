#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ansi/terminal_colours.h"
#include "images/symbol_cell.h"

namespace ostov::images {

// The bytes that show the cells at the top left of the terminal: each row
// from its first column, colours sent only where they change and only where
// a character shows them (none at all without colours), the attributes reset
// at the end.
std::string renderSymbols(const std::vector<SymbolCell>& cells, uint16_t columns, uint16_t rows, ansi::ColourMode mode,
                          ansi::TextColours colours);

}  // namespace ostov::images
