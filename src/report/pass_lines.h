#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostov {

// The highest N of the lines that begin "# Проход N," in a text fed piece by
// piece, wherever the pieces break it: a saved report read back in bounded
// chunks, so that a run appending to it counts on from the passes already
// there. A number above MaxPassNumber is not one that a run wrote, and counts
// for nothing.
class PassLines {
public:
    static constexpr uint32_t MaxPassNumber = 999'999'999;

    void feed(std::string_view bytes);
    // 0 when no line so far names a pass.
    uint32_t highest() const { return highest_; }

private:
    enum class State : uint8_t { Lead, Number, RestOfLine };

    void take(char byte);

    State state_ = State::Lead;
    uint8_t matched_ = 0;  // bytes of the lead matched on this line
    bool digits_ = false;  // a digit of the number seen
    uint32_t number_ = 0;
    uint32_t highest_ = 0;
};

// The local time, as a pass heading gives it: "2024-09-02 08:30:00".
std::string localTime();

}  // namespace ostov
