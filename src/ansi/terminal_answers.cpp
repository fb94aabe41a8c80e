/*
 * Recognises the terminal's answers among finished sequences and turns them into reports. Control
 * sequences are matched by marker, final byte and parameters, strings by introducer and text.
 * Neither path keeps state, and whatever does not match gives nullopt.
 */
#include "ansi/terminal_answers.h"

namespace ostov::ansi {
namespace {

constexpr uint8_t PrivateMarker = '?';
constexpr uint8_t DeviceAttributesFinal = 'c';
constexpr uint8_t WindowReportFinal = 't';
constexpr uint16_t CellSizeReport = 6;  // CSI 6 ; height ; width t
constexpr uint16_t SixelAttribute = 4;
constexpr uint8_t GraphicsAttributesFinal = 'S';
constexpr uint16_t SixelGeometryItem = 2;  // CSI ? 2 ; status ; width ; height S
constexpr uint16_t Success = 0;            // 1 to 3: an error, which says nothing of the size
constexpr uint8_t ApplicationProgramCommand = '_';
constexpr std::string_view KittyGraphicsCommand = "G";
constexpr std::string_view KittyQueryId = "i=31";  // as the image query asks
constexpr std::string_view KittySuccess = "OK";

bool plausibleCell(uint16_t width, uint16_t height) {
    // Both limits are inclusive: 64 by 128 passes, 65 by 128 does not.
    return width > 0 && height > 0 && width <= LargestCellWidth && height <= LargestCellHeight;
}

// Whether the comma-separated keys hold this one.
bool hasKey(std::string_view keys, std::string_view wanted) {
    // Whole keys are compared, so "i=310" does not match "i=31". In "a=q,i=31" the first pass
    // drops "a=q" and its comma, and the second finds the key.
    while (!keys.empty()) {
        const auto comma = keys.find(',');
        if (keys.substr(0, comma) == wanted) return true;
        if (comma == std::string_view::npos) break;
        keys.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

std::optional<TerminalReport> classifyAnswer(uint8_t marker, const ControlParameters& parameters, uint8_t finalByte) {
    if (marker == PrivateMarker && finalByte == DeviceAttributesFinal) {
        // The first is the terminal's class, the attributes follow it.
        return TerminalReport{TerminalReport::Kind::DeviceAttributes, 0, 0, parameters.hasFrom(1, SixelAttribute)};
    }
    // Height comes before width here: 6 ; 16 ; 8 is a cell 8 wide and 16 high.
    if (marker == 0 && finalByte == WindowReportFinal && parameters.count == 3 &&
        parameters.first[0] == CellSizeReport) {
        const uint16_t height = parameters.first[1], width = parameters.first[2];
        if (plausibleCell(width, height)) {
            return TerminalReport{TerminalReport::Kind::CellSize, width, height};
        }
    }
    // Width comes first here, unlike in the cell size: 2 ; 0 ; 800 ; 600 is 800 wide. Unreadable
    // is a marker value, which would otherwise pass as a size in pixels.
    if (marker == PrivateMarker && finalByte == GraphicsAttributesFinal && parameters.count == 4 &&
        parameters.first[0] == SixelGeometryItem && parameters.first[1] == Success) {
        const uint16_t width = parameters.first[2], height = parameters.first[3];
        if (width > 0 && height > 0 && width != ControlParameters::Unreadable &&
            height != ControlParameters::Unreadable) {
            return TerminalReport{
                .kind = TerminalReport::Kind::SixelGeometry, .sixelWidth = width, .sixelHeight = height};
        }
    }
    return std::nullopt;
}

std::optional<TerminalReport> classifyStringAnswer(uint8_t introducer, std::string_view text) {
    if (introducer != ApplicationProgramCommand || !text.starts_with(KittyGraphicsCommand)) return std::nullopt;
    text.remove_prefix(KittyGraphicsCommand.size());
    const auto semicolon = text.find(';');
    // "Gi=31;OK" splits into the keys "i=31" and the message "OK". Without a semicolon or the
    // query's own id it is no answer to the query.
    if (semicolon == std::string_view::npos || !hasKey(text.substr(0, semicolon), KittyQueryId)) return std::nullopt;
    TerminalReport report{TerminalReport::Kind::KittyGraphics};
    // Any other message still makes a report, with kittyImages false, so a refusal differs from no
    // answer.
    report.kittyImages = text.substr(semicolon + 1) == KittySuccess;
    return report;
}

}  // namespace ostov::ansi
