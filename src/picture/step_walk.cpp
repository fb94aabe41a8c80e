/*
 * Moves the student between the step pictures, one key at a time. press picks atStep or atTree by
 * at_, and every change of place goes through goTo, which also forgets the typed digits. Digits
 * therefore exist only at a step, and atTree need not look at them.
 */
#include "picture/step_walk.h"

#include "console/key_codes.h"

namespace ostov {
namespace {

bool isDigit(PressedKey key) { return key.kind == PressedKey::Kind::Character && key.code >= '0' && key.code <= '9'; }

bool isCharacter(PressedKey key, uint8_t code) { return key.kind == PressedKey::Kind::Character && key.code == code; }

bool isExtended(PressedKey key, uint8_t scanCode) {
    return key.kind == PressedKey::Kind::Extended && key.code == scanCode;
}

}  // namespace

StepWalk::Answer StepWalk::press(PressedKey key) { return at_ == Tree ? atTree(key) : atStep(key); }

StepWalk::Answer StepWalk::goTo(uint8_t step) {
    at_ = step;
    typedCount_ = 0;
    return Answer::Moved;
}

StepWalk::Answer StepWalk::atStep(PressedKey key) {
    if (isDigit(key)) {
        // No step has a number of three digits.
        if (typedCount_ == MaxDigits) return Answer::Refused;
        digits_[typedCount_++] = static_cast<char>(key.code);
        return Answer::Moved;
    }
    // With no digits typed, Backspace and Enter fall through to the last line and go on to the
    // next step.
    if (typedCount_ > 0 && isCharacter(key, key::Backspace)) {
        --typedCount_;
        return Answer::Moved;
    }
    if (typedCount_ > 0 && isCharacter(key, key::Enter)) {
        uint16_t number = 0;
        for (const char digit : typed()) number = static_cast<uint16_t>(number * 10 + (digit - '0'));
        // 07 gives 7; 00, or 12 among 9 steps, is refused and its digits cleared.
        if (number < 1 || number > steps_) {
            typedCount_ = 0;
            return Answer::Refused;
        }
        return goTo(static_cast<uint8_t>(number));
    }
    if (isCharacter(key, key::Escape) || isExtended(key, key::scan::End)) return goTo(Tree);
    if (isExtended(key, key::scan::Home)) return goTo(1);
    if (isExtended(key, key::scan::Left)) {
        if (at_ > 1) return goTo(static_cast<uint8_t>(at_ - 1));
        // Nothing comes before the first step.
        typedCount_ = 0;
        return Answer::Refused;
    }
    return goTo(at_ < steps_ ? static_cast<uint8_t>(at_ + 1) : Tree);
}

StepWalk::Answer StepWalk::atTree(PressedKey key) {
    // Without steps, goTo(0) would answer Moved and stay at the tree, so Left then closes the
    // picture too.
    if (steps_ > 0 && isExtended(key, key::scan::Left)) return goTo(steps_);
    return Answer::Closed;
}

}  // namespace ostov
