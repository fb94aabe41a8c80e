#include "picture/step_captions.h"

#include "console/cp866.h"
#include "console/decimal.h"
#include "console/text_pattern.h"
#include "console/utf8.h"
#include "picture/picture_texts.h"

namespace ostov {
namespace {

constexpr char32_t EmDash = U'\u2014';
constexpr uint8_t BoxRule = 0xC4;  // U+2500

}  // namespace

void CaptionText::put(char byte) {
    if (length_ < bytes_.size()) bytes_[length_++] = byte;
}

CaptionText& CaptionText::operator<<(std::string_view utf8) {
    while (!utf8.empty()) {
        const char32_t ch = takeUtf8(utf8);
        // The code page has no dash: its box rule is the nearest the font draws.
        if (ch == EmDash) {
            put(static_cast<char>(BoxRule));
        } else if (const auto byte = unicodeToCp866(ch)) {
            put(static_cast<char>(*byte));
        }
    }
    return *this;
}

CaptionText& CaptionText::operator<<(uint16_t number) {
    const Decimal digits(number);
    for (const char digit : digits.view()) put(digit);
    return *this;
}

CaptionText stepCaption(uint8_t step, uint8_t steps, StepEdge edge, std::string_view typed) {
    CaptionText text;
    const std::array<uint16_t, 5> values = {step, steps, edge.from, edge.to, edge.weight};
    const std::string_view pattern = !typed.empty() ? StepTypedCaption : step == steps ? LastStepCaption : StepCaption;
    forEachPiece(
        pattern, [&text](std::string_view words) { text << words; },
        [&](std::size_t value) {
            if (value < values.size()) {
                text << values[value];
            } else if (value == values.size()) {
                text << typed;
            }
        });
    return text;
}

CaptionText reasonCaption(StepReason reason, bool lastOfDisconnected) {
    CaptionText text;
    if (lastOfDisconnected) return text << GrowsNoFurther;
    switch (reason) {
        case StepReason::LightestInGraph: return text << LightestInGraph;
        case StepReason::LightestLeavingTree: return text << LightestLeavingTree;
        case StepReason::LightestWithoutCycle: return text << LightestWithoutCycle;
    }
    return text;
}

}  // namespace ostov
