/*
 * Appends terminal control sequences to the caller's string, leaving out numbers that equal the
 * terminal's default of 1 to keep the output short.
 */
#include "platform/escape_sequences.h"

#include <charconv>

namespace ostov::platform::sequence {
namespace {

constexpr std::string_view ControlSequenceIntroducer = "\x1b[";
constexpr char ParameterSeparator = ';';
constexpr char CursorPositionFinal = 'H';
constexpr char CursorForwardFinal = 'C';
constexpr char GraphicRenditionFinal = 'm';

}  // namespace

void appendNumber(std::string& out, uint32_t value) {
    // A uint32_t has at most 10 digits, so the conversion cannot run out of room and its error
    // code is not looked at.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void appendCursorTo(std::string& out, uint16_t column, uint16_t row) {
    out += ControlSequenceIntroducer;
    // Row 3, column 1 gives "3H"; row 1, column 5 gives "1;5H"; the top-left cell needs no
    // numbers.
    if (row != 1 || column != 1) appendNumber(out, row);
    if (column != 1) {
        out += ParameterSeparator;
        appendNumber(out, column);
    }
    out += CursorPositionFinal;
}

void appendCursorForward(std::string& out, uint16_t count) {
    out += ControlSequenceIntroducer;
    if (count != 1) appendNumber(out, count);
    out += CursorForwardFinal;
}

void GraphicRendition::add(uint8_t parameter) {
    if (count_ < parameters_.size()) parameters_[count_++] = parameter;
}

void GraphicRendition::appendTo(std::string& out) const {
    // With no parameters the sequence would reset all attributes, so nothing is sent.
    if (count_ == 0) return;
    out += ControlSequenceIntroducer;
    for (uint8_t i = 0; i < count_; ++i) {
        if (i > 0) out += ParameterSeparator;
        appendNumber(out, parameters_[i]);
    }
    out += GraphicRenditionFinal;
}

}  // namespace ostov::platform::sequence
