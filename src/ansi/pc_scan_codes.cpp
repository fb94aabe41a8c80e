#include "ansi/pc_scan_codes.h"

#include "console/key_codes.h"

namespace ostov::ansi {
namespace {

using namespace key::scan;

struct SequenceKey {
    std::string_view sequence;
    uint8_t scanCode;
};

// Every form a terminal may send for a key, the variants of one key side by
// side. The letter forms come after both ESC [ and ESC O.
// The table is laid out as it is read.
// clang-format off
constexpr SequenceKey SequenceKeys[] = {
    {"A", Up},
    {"B", Down},
    {"D", Left},
    {"C", Right},
    {"H", Home}, {"1~", Home}, {"7~", Home},
    {"F", End}, {"4~", End}, {"8~", End},
    {"5~", PageUp},
    {"6~", PageDown},
    {"2~", Insert},
    {"3~", Delete},
    {"Z", ShiftTab},
    {"P", F1}, {"11~", F1}, {"[A", F1},
    {"Q", F2}, {"12~", F2}, {"[B", F2},
    {"R", F3}, {"13~", F3}, {"[C", F3},
    {"S", F4}, {"14~", F4}, {"[D", F4},
    {"15~", F5}, {"[E", F5},
    {"17~", F6},
    {"18~", F7},
    {"19~", F8},
    {"20~", F9},
    {"21~", F10},
    {"23~", F11},
    {"24~", F12},
};
// clang-format on

}  // namespace

std::optional<uint8_t> scanCodeOfSequence(std::string_view sequence) {
    for (const SequenceKey& key : SequenceKeys) {
        if (key.sequence == sequence) return key.scanCode;
    }
    return std::nullopt;
}

}  // namespace ostov::ansi
