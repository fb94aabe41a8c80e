/*
 * Composes picture captions by streaming UTF-8 literals and numbers into a fixed buffer of code
 * page 866 bytes, with both operators ending in the same bounds-checked put.
 */
#include "picture/step_captions.h"

#include "console/cp866.h"
#include "console/decimal.h"
#include "console/utf8.h"

namespace ostov {

void CaptionText::put(char byte) {
    // Once the buffer is full further bytes are dropped, so a long caption loses its end.
    if (length_ < bytes_.size()) bytes_[length_++] = byte;
}

CaptionText& CaptionText::operator<<(std::string_view utf8) {
    while (!utf8.empty()) {
        if (const auto byte = unicodeToCp866(takeUtf8(utf8))) put(static_cast<char>(*byte));
    }
    return *this;
}

CaptionText& CaptionText::operator<<(uint16_t number) {
    const Decimal digits(number);
    for (const char digit : digits.view()) put(digit);
    return *this;
}

CaptionText stepCaption(uint8_t step, uint8_t steps, StepEdge edge) {
    CaptionText text;
    // The 8-bit numbers widen to the uint16_t overload, so step 7 is written as the digit 7, not
    // as the character with code 7.
    text << "Шаг " << step << " из " << steps << ": ребро {" << edge.from << "," << edge.to << "}, длина "
         << edge.weight;
    return text;
}

CaptionText reasonCaption(StepReason reason, bool lastOfDisconnected) {
    CaptionText text;
    if (lastOfDisconnected) return text << "граф несвязный: дерево дальше не растёт";
    switch (reason) {
        case StepReason::LightestInGraph: return text << "самое лёгкое ребро графа";
        case StepReason::LightestLeavingTree: return text << "самое лёгкое из выходящих из дерева";
        case StepReason::LightestWithoutCycle: return text << "самое лёгкое, не замыкающее цикла";
    }
    // Reached only by a value outside the enumerators, which gives an empty caption.
    return text;
}

}  // namespace ostov
