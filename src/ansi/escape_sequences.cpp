/*
 * Writes control sequences onto the end of the caller's string and sends nothing itself. Sequences
 * with a single count share appendWithCount; cursor position, scroll region and graphic rendition
 * join their own parameters. Numbers all go through appendNumber.
 */
#include "ansi/escape_sequences.h"

#include "console/decimal.h"

namespace ostov::ansi::sequence {
namespace {

constexpr std::string_view ControlSequenceIntroducer = "\x1b[";
constexpr char ParameterSeparator = ';';
constexpr char CursorPositionFinal = 'H';
constexpr char CursorForwardFinal = 'C';
constexpr char CursorBackFinal = 'D';
constexpr char CursorUpFinal = 'A';
constexpr char CursorDownFinal = 'B';
constexpr char CursorColumnFinal = 'G';
constexpr char EraseCharactersFinal = 'X';
constexpr char ScrollRegionFinal = 'r';
constexpr char GraphicRenditionFinal = 'm';

// A sequence of one parameter whose default is 1, left out when it is 1.
void appendWithCount(std::string& out, uint16_t count, char final) {
    out += ControlSequenceIntroducer;
    // A zero is written out, and terminals take it as 1, so a caller with nothing to move or erase
    // must not call.
    if (count != 1) appendNumber(out, count);
    out += final;
}

}  // namespace

// The temporary Decimal lives to the end of the statement, so a view into it stays valid while it
// is copied.
void appendNumber(std::string& out, uint32_t value) { out += Decimal(value).view(); }

void appendCursorTo(std::string& out, uint16_t column, uint16_t row) {
    out += ControlSequenceIntroducer;
    // The row goes first and is kept when a column follows: row 1, column 5 gives 1;5, but row 3,
    // column 1 just 3.
    if (row != 1 || column != 1) appendNumber(out, row);
    if (column != 1) {
        out += ParameterSeparator;
        appendNumber(out, column);
    }
    out += CursorPositionFinal;
}

void appendCursorForward(std::string& out, uint16_t count) { appendWithCount(out, count, CursorForwardFinal); }

void appendCursorBack(std::string& out, uint16_t count) { appendWithCount(out, count, CursorBackFinal); }

void appendCursorUp(std::string& out, uint16_t count) { appendWithCount(out, count, CursorUpFinal); }

void appendCursorDown(std::string& out, uint16_t count) { appendWithCount(out, count, CursorDownFinal); }

void appendCursorToColumn(std::string& out, uint16_t column) { appendWithCount(out, column, CursorColumnFinal); }

void appendEraseCharacters(std::string& out, uint16_t count) { appendWithCount(out, count, EraseCharactersFinal); }

void appendScrollRegion(std::string& out, uint16_t top, uint16_t bottom) {
    out += ControlSequenceIntroducer;
    appendNumber(out, top);
    out += ParameterSeparator;
    appendNumber(out, bottom);
    out += ScrollRegionFinal;
}

void GraphicRendition::add(uint8_t parameter) {
    // Parameters past the sixteenth are dropped; a direct colour takes five of them.
    if (count_ < parameters_.size()) parameters_[count_++] = parameter;
}

void GraphicRendition::appendTo(std::string& out) const {
    // With no parameters the sequence would reset all attributes.
    if (count_ == 0) return;
    out += ControlSequenceIntroducer;
    for (uint8_t i = 0; i < count_; ++i) {
        if (i > 0) out += ParameterSeparator;
        appendNumber(out, parameters_[i]);
    }
    out += GraphicRenditionFinal;
}

}  // namespace ostov::ansi::sequence
