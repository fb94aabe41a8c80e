#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostov::images {

// What the bytes a terminal has taken leave open, when a stop cuts them
// anywhere: a picture's string (a kitty command, a sixel image, an inline
// file), and a kitty transfer whose last chunk said more were to come. Fed
// every byte as the output takes it, it tells what ends them, so that the
// terminal reads the hand-back after them as commands, not as image data.
class StringCut {
public:
    void took(std::string_view bytes);

    // The string's terminator, or its backslash where the Esc went already,
    // then an empty last chunk for a transfer still open; nothing when all
    // is closed.
    std::string ending() const;

private:
    enum class State : uint8_t {
        Text,
        Escape,        // an Esc outside a string
        String,        // inside an APC, DCS or OSC string
        StringEscape,  // an Esc inside one, which may begin its terminator
    };

    void takeInString(char byte);
    void endString();
    bool mayBeMidTransfer() const;

    State state_ = State::Text;
    bool operatingSystemCommand_ = false;  // the string is an OSC, which a bell ends too
    bool programCommand_ = false;          // the string is an APC
    bool firstOfString_ = false;
    bool graphicsKeys_ = false;  // a kitty command's keys are being written
    std::array<char, 64> keys_{};
    uint8_t keysLength_ = 0;
    bool moreChunks_ = false;  // the last whole kitty command said more were to come
};

}  // namespace ostov::images
