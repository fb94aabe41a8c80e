#include "images/string_cut.h"

#include "ansi/escape_sequences.h"
#include "images/kitty_image.h"

namespace ostov::images {
namespace {

constexpr char Esc = '\x1b';
constexpr char Bell = ansi::sequence::Bell[0];
constexpr char Terminator = ansi::sequence::StringTerminator[1];  // after its Esc
// The bytes after an Esc that open the strings our pictures are sent in.
constexpr char ProgramCommand = ansi::sequence::KittyGraphicsStart[1];       // APC
constexpr char DeviceControl = ansi::sequence::SixelStart[1];                // DCS
constexpr char OperatingSystemCommand = ansi::sequence::InlineFileStart[1];  // OSC
constexpr char GraphicsCommand = ansi::sequence::KittyGraphicsStart[2];      // the APC of a kitty command
constexpr char KeysEnd = ';';                                                // a kitty command's payload follows

bool opensString(char byte) {
    return byte == ProgramCommand || byte == DeviceControl || byte == OperatingSystemCommand;
}

}  // namespace

void StringCut::took(std::string_view bytes) {
    for (const char byte : bytes) {
        switch (state_) {
            case State::Text:
                if (byte == Esc) state_ = State::Escape;
                break;
            case State::Escape:
                if (opensString(byte)) {
                    state_ = State::String;
                    operatingSystemCommand_ = byte == OperatingSystemCommand;
                    programCommand_ = byte == ProgramCommand;
                    firstOfString_ = true;
                } else if (byte != Esc) {
                    state_ = State::Text;
                }
                break;
            case State::String: takeInString(byte); break;
            case State::StringEscape:
                // Only the terminator ends a string, as kitty reads one.
                if (byte == Terminator) {
                    endString();
                } else {
                    state_ = State::String;
                    takeInString(byte);
                }
                break;
        }
    }
}

void StringCut::takeInString(char byte) {
    const bool first = firstOfString_;
    firstOfString_ = false;
    if (byte == Esc) {
        state_ = State::StringEscape;
        return;
    }
    if (byte == Bell && operatingSystemCommand_) {
        endString();
        return;
    }
    if (first && programCommand_ && byte == GraphicsCommand) {
        graphicsKeys_ = true;
        keysLength_ = 0;
        return;
    }
    if (!graphicsKeys_) return;
    if (byte == KeysEnd) {
        moreChunks_ = kittyKeysSayMore({keys_.data(), keysLength_});
        graphicsKeys_ = false;
    } else if (keysLength_ < keys_.size()) {
        keys_[keysLength_++] = byte;
    }
}

void StringCut::endString() {
    // A command without a payload ends its keys with its string.
    if (graphicsKeys_) moreChunks_ = kittyKeysSayMore({keys_.data(), keysLength_});
    graphicsKeys_ = false;
    state_ = State::Text;
}

// Keys cut short are read by the terminal as they stand once the string is
// ended: they too may say that more chunks are to come.
bool StringCut::mayBeMidTransfer() const {
    return moreChunks_ || (graphicsKeys_ && kittyKeysSayMore({keys_.data(), keysLength_}));
}

std::string StringCut::ending() const {
    std::string out;
    switch (state_) {
        case State::Text: break;
        // The Esc of a sequence, or of a string's terminator, is out: with its
        // backslash it ends the string, or stands alone as a terminator,
        // which ends nothing.
        case State::Escape:
        case State::StringEscape: out += Terminator; break;
        case State::String: out += ansi::sequence::StringTerminator; break;
    }
    if (mayBeMidTransfer()) out += kittyLastChunk();
    return out;
}

}  // namespace ostov::images
