/*
 * Words the captions of the step pictures: which edge a step takes, and why. A pattern is chosen
 * by the step's circumstances, forEachPiece splits it into words and value numbers counted from 0,
 * and both are streamed into a text. CaptionText turns them into code page 866 bytes for the
 * picture, Utf8Words keeps them as UTF-8, and putReason fills either one, so both tell a reason
 * from the same pattern.
 */
#include "picture/step_captions.h"

#include <string>
#include <utility>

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

// A byte beyond the capacity is dropped, so a long caption loses its tail. length_ is an 8-bit
// count: the capacity must not exceed 255, or it would wrap to 0 and overwrite the start.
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
    // Typed digits win over the last step's wording: with 1 typed at step 5 of 5, the typed
    // caption is used.
    const std::string_view pattern = !typed.empty() ? StepTypedCaption : step == steps ? LastStepCaption : StepCaption;
    forEachPiece(
        pattern, [&text](std::string_view words) { text << words; },
        [&](std::size_t value) {
            // Values 0 to 4 index the array; 5, one past its end, is the typed digits, which are
            // text; a higher one adds nothing.
            if (value < values.size()) {
                text << values[value];
            } else if (value == values.size()) {
                text << typed;
            }
        });
    return text;
}

namespace {

std::string_view ruleText(TieRule rule) {
    switch (rule) {
        case TieRule::LowestTreeVertex: return TieLowestTreeVertex;
        case TieRule::Named: return TieNamed;
        case TieRule::FirstTyped: break;
    }
    return TieFirstTyped;
}

std::string_view reasonPattern(StepReason reason, bool tied, bool passedOver) {
    switch (reason) {
        case StepReason::LightestInGraph: return tied ? LightestInGraphTied : LightestInGraph;
        case StepReason::LightestLeavingTree: return tied ? LightestLeavingTreeTied : LightestLeavingTree;
        case StepReason::LightestWithoutCycle:
            if (tied) return passedOver ? LightestWithoutCycleTiedPassedOver : LightestWithoutCycleTied;
            return passedOver ? LightestWithoutCyclePassedOver : LightestWithoutCycle;
    }
    return LightestInGraph;
}

// The reason's words and numbers into text, a CaptionText or Utf8Words.
template <typename Text>
void putReason(Text& text, StepReason reason, bool lastOfDisconnected, StepFacts facts) {
    if (lastOfDisconnected) {
        text << GrowsNoFurther;
        return;
    }
    // asLight counts the taken pair itself, so 1 is no tie and 2 is the smallest one.
    forEachPiece(
        reasonPattern(reason, facts.asLight > 1, facts.passedOver), [&text](std::string_view words) { text << words; },
        [&](std::size_t value) {
            if (value == 0) text << facts.asLight;
            if (value == 1) text << ruleText(facts.tieRule);
        });
}

struct Utf8Words {
    std::string text;
    Utf8Words& operator<<(std::string_view words) {
        text += words;
        return *this;
    }
    Utf8Words& operator<<(uint16_t number) {
        text += Decimal(number).view();
        return *this;
    }
};

}  // namespace

CaptionText reasonCaption(StepReason reason, bool lastOfDisconnected, StepFacts facts) {
    CaptionText text;
    putReason(text, reason, lastOfDisconnected, facts);
    return text;
}

std::string reasonWords(StepReason reason, bool lastOfDisconnected, StepFacts facts) {
    Utf8Words words;
    putReason(words, reason, lastOfDisconnected, facts);
    // A member of a local is not moved implicitly: without std::move the string would be copied.
    return std::move(words.text);
}

}  // namespace ostov
