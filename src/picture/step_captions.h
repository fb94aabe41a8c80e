#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/drawing.h"
#include "search/growth_steps.h"

namespace ostov {

// A caption in code page 866, as the picture's font draws it, in fixed room.
class CaptionText {
public:
    // UTF-8 text; a dash is the box rule, another character the code page
    // lacks is dropped.
    CaptionText& operator<<(std::string_view utf8);
    CaptionText& operator<<(uint16_t number);

    std::string_view bytes() const { return {bytes_.data(), length_}; }

private:
    void put(char byte);

    std::array<char, graphics::Caption::TextCapacity> bytes_{};
    uint8_t length_ = 0;
};

// «Шаг k из m: ребро {u,t}, длина w», the edge as its report row writes it;
// at the last step, that Enter shows the tree; while the digits of a step's
// number are typed, those digits.
CaptionText stepCaption(uint8_t step, uint8_t steps, StepEdge edge, std::string_view typed = {});

// What a reason caption tells of its step besides why.
struct StepFacts {
    uint16_t asLight = 1;  // the pairs the step could take as light, itself among them
    TieRule tieRule = TieRule::FirstTyped;
    bool passedOver = false;  // Kruskal's: edges closing a cycle were passed over before it
};

// Why the edge was taken, and of how many as light by which rule, and for
// Kruskal's that those passed over close a cycle; for the last step of a
// graph that is not connected, that the tree grows no further.
CaptionText reasonCaption(StepReason reason, bool lastOfDisconnected, StepFacts facts = {});
// The same words in UTF-8, for the lines (--plain).
std::string reasonWords(StepReason reason, bool lastOfDisconnected, StepFacts facts = {});

}  // namespace ostov
