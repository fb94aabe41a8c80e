#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ostov {

// A key as the console hands it out: a character's code, or the scan code of
// a key without a character.
struct PressedKey {
    enum class Kind : uint8_t { Character, Extended };
    Kind kind = Kind::Character;
    uint8_t code = 0;
};

// Where the student is among the pictures of a growth of m steps: a step, or
// the finished tree after them, and the digits of a step's number typed so
// far. Left goes a step back, Home to the first, End and Esc to the tree,
// digits and Enter to the step of that number; any other key goes on, and at
// the tree closes the picture (Left there goes back to the last step).
class StepWalk {
public:
    static constexpr uint8_t Tree = 0;
    // Two digits name any of the 59 steps a tree can have.
    static constexpr uint8_t MaxDigits = 2;

    enum class Answer : uint8_t {
        Moved,    // show what at() and typed() say now
        Refused,  // ring the bell; what is shown may have changed too
        Closed,   // the picture is done with
    };

    // Starts at step 1 (at the tree when there are no steps).
    explicit StepWalk(uint8_t steps) : steps_(steps), at_(steps == 0 ? Tree : 1) {}

    Answer press(PressedKey key);

    // The step shown, 1..m, or Tree.
    uint8_t at() const { return at_; }
    // The digits typed at a step, in the order typed.
    std::string_view typed() const { return {digits_.data(), typedCount_}; }

private:
    Answer atStep(PressedKey key);
    Answer atTree(PressedKey key);
    Answer goTo(uint8_t step);

    uint8_t steps_;
    uint8_t at_;
    std::array<char, MaxDigits> digits_{};
    uint8_t typedCount_ = 0;
};

}  // namespace ostov
