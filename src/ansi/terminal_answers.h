#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "ansi/control_parameters.h"

namespace ostov::ansi {

// The largest cell a terminal may say it has, in pixels: the fonts people
// read are well within it, and a larger one would make the picture of a
// window in cells take gigabytes. A larger cell counts as no answer.
inline constexpr uint16_t LargestCellWidth = 64;
inline constexpr uint16_t LargestCellHeight = 128;

// What the terminal says about itself in answer to a query: never a key.
struct TerminalReport {
    enum class Kind : uint8_t {
        CellSize,          // CSI 6 ; height ; width t
        DeviceAttributes,  // CSI ? attribute ; ... c
        SixelGeometry,     // CSI ? 2 ; 0 ; width ; height S: the largest sixel image
        KittyGraphics,     // APC G i=31 ; message ST, the answer to the image query
    };

    Kind kind = Kind::CellSize;
    uint16_t cellWidth = 0;  // CellSize: pixels of one cell
    uint16_t cellHeight = 0;
    bool sixel = false;        // DeviceAttributes: attribute 4, sixel graphics, is among them
    bool kittyImages = false;  // KittyGraphics: the message was OK
    uint16_t sixelWidth = 0;   // SixelGeometry: pixels
    uint16_t sixelHeight = 0;

    friend constexpr bool operator==(const TerminalReport&, const TerminalReport&) = default;
};

// The report that a finished control sequence is: its private marker (0
// when none), its parameters and its final byte in, a report or nothing out.
std::optional<TerminalReport> classifyAnswer(uint8_t marker, const ControlParameters& parameters, uint8_t finalByte);

// The report that a finished string is: the byte after its Esc and the text
// up to its terminator in, a report or nothing out.
std::optional<TerminalReport> classifyStringAnswer(uint8_t introducer, std::string_view text);

}  // namespace ostov::ansi
