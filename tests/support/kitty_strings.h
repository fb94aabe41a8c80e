#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace ostov::testing {

// Bytes read as kitty's parser reads them, for the tests of a program whose
// output may be cut anywhere: a string (APC, DCS, OSC, SOS, PM) ends only at
// its terminator (ST, or a bell for an OSC), an Esc inside it being part of
// it, so that a string left open takes in whatever follows. Of the APC
// strings, the graphics commands (G) are read by their keys: a transmission
// whose chunk says m=1 leaves a transfer open, and while one is open every
// transmission is its next chunk (a deletion is none). Header only, so that
// the end-to-end tests, which link none of the program, read the same way.
class KittyStrings {
public:
    // The bytes outside strings, for a screen to show; an Esc at the end is
    // held until the byte after it tells whether it opens a string.
    std::string read(std::string_view bytes) {
        std::string text;
        for (const char byte : bytes) take(byte, text);
        return text;
    }

    bool insideString() const { return state_ == State::String || state_ == State::StringEscape; }
    bool transferOpen() const { return transferOpen_; }
    // The keys of the last whole graphics command, as sent ("a=d,d=I,i=1").
    const std::string& lastCommand() const { return lastCommand_; }

private:
    enum class State : uint8_t { Text, Escape, String, StringEscape };

    static bool opensString(char byte) {
        return byte == '_' || byte == 'P' || byte == ']' || byte == 'X' || byte == '^';
    }

    void take(char byte, std::string& text) {
        switch (state_) {
            case State::Text:
                if (byte == '\x1b') {
                    state_ = State::Escape;
                } else {
                    text += byte;
                }
                return;
            case State::Escape:
                if (opensString(byte)) {
                    state_ = State::String;
                    introducer_ = byte;
                    first_ = true;
                    inKeys_ = false;
                    return;
                }
                text += '\x1b';
                if (byte != '\x1b') {
                    text += byte;
                    state_ = State::Text;
                }
                return;
            case State::String:
                if (byte == '\x1b') {
                    state_ = State::StringEscape;
                } else if (byte == '\a' && introducer_ == ']') {
                    endString();
                } else {
                    takeInString(byte);
                }
                return;
            case State::StringEscape:
                if (byte == '\\') {
                    endString();
                    return;
                }
                takeInString('\x1b');
                state_ = State::String;
                take(byte, text);
                return;
        }
    }

    // Only a graphics command's keys are kept, up to its payload.
    void takeInString(char byte) {
        const bool first = std::exchange(first_, false);
        if (first && introducer_ == '_' && byte == 'G') {
            inKeys_ = true;
            keys_.clear();
        } else if (inKeys_ && byte == ';') {
            inKeys_ = false;
            readCommand(keys_);
        } else if (inKeys_) {
            keys_ += byte;
        }
    }

    void endString() {
        state_ = State::Text;
        if (inKeys_) readCommand(keys_);
        inKeys_ = false;
    }

    // Keys that are not all key=value pairs make kitty drop the command.
    void readCommand(const std::string& keys) {
        bool more = false, transmission = true;
        for (std::string_view rest = keys; !rest.empty();) {
            const std::string_view pair = rest.substr(0, rest.find(','));
            if (pair.size() < 3 || pair[1] != '=') return;
            if (pair == "m=1") more = true;
            if (pair.starts_with("a=") && pair != "a=t" && pair != "a=T") transmission = false;
            rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
        }
        lastCommand_ = keys;
        if (transmission) transferOpen_ = more;
    }

    State state_ = State::Text;
    char introducer_ = 0;
    bool first_ = false;   // the next byte is the string's first
    bool inKeys_ = false;  // a graphics command's keys are being read
    std::string keys_;
    std::string lastCommand_;
    bool transferOpen_ = false;
};

}  // namespace ostov::testing
