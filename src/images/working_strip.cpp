/*
 * Lists a drawing's working data as a column of text in two passes. The first decides which edges
 * fit and builds rows of Unicode text, each with its palette colour; the second turns those rows
 * into cursor moves, colour changes and UTF-8. Colours are lightened for black only in the second
 * pass.
 */
#include "images/working_strip.h"

#include <algorithm>
#include <optional>

#include "ansi/escape_sequences.h"
#include "console/cp866.h"
#include "console/decimal.h"
#include "console/utf8.h"

namespace ostov::images {
namespace {

using graphics::WorkingData;

constexpr char32_t Ellipsis = U'\u2026';
constexpr uint8_t White = 15, LightGrey = 7, DarkGrey = 8, Black = 0;

// An offered edge gets a blank, so its pair still lines up with the marked ones.
char32_t markOf(WorkingData::Mark mark) {
    switch (mark) {
        case WorkingData::Mark::Chosen: return U'\u25BA';
        case WorkingData::Mark::Taken: return U'+';
        case WorkingData::Mark::ClosesCycle: return U'\u00D7';
        case WorkingData::Mark::ToCome: return U'\u00B7';
        case WorkingData::Mark::Offered: break;
    }
    return U' ';
}

// Widens char by char, which is right for ASCII only; here it gets decimal digits.
std::u32string ascii(std::string_view text) { return {text.begin(), text.end()}; }

WorkingRow edgeRow(const WorkingData::Edge& edge, uint16_t width) {
    std::u32string text{markOf(edge.mark), U' '};
    text += U'{' + ascii(Decimal(edge.from).view()) + U',' + ascii(Decimal(edge.to).view()) + U'}';
    const std::u32string weight = ascii(Decimal(edge.weight).view());
    // Pads to exactly `width`: at 16, {3,12} with its mark takes 8 and weight 7 takes 1, so 7
    // blanks go between. With no room to spare, one blank still parts them.
    if (text.size() + 1 + weight.size() < width)
        text.append(width - text.size() - weight.size(), U' ');
    else
        text += U' ';
    text += weight;
    return {text, edge.colour};
}

// The palette's dark colours read badly on black: their light halves stand in.
uint8_t readableOnBlack(uint8_t colour) {
    colour &= 0x0F;
    // Setting bit 8 lightens a colour (1 becomes 9), but would leave dark grey as it is and turn
    // black into dark grey, so both are chosen by hand.
    if (colour == DarkGrey) return LightGrey;
    if (colour == Black) return White;
    return colour < DarkGrey ? static_cast<uint8_t>(colour | DarkGrey) : colour;
}

}  // namespace

std::vector<WorkingRow> workingRows(const WorkingData& working, uint16_t width, uint16_t rows) {
    std::vector<WorkingRow> out;
    if (working.headingLength == 0 || rows == 0 || width == 0) return out;
    std::u32string heading;
    for (uint8_t i = 0; i < std::min(working.headingLength, WorkingData::HeadingCapacity); ++i) {
        heading += cp866ToUnicode(static_cast<uint8_t>(working.heading[i]));
    }
    out.push_back({heading.substr(0, width), White});

    const std::size_t count = std::min(working.edgeCount, WorkingData::EdgeCapacity);
    // Cannot wrap: zero rows returned above.
    const std::size_t room = rows - 1u;
    std::size_t first = 0, shown = std::min(count, room);
    bool cutBefore = false, cutAfter = false;
    if (room == 0) return out;
    if (count > room && room >= 3) {
        std::size_t chosen = 0;
        while (chosen < count && working.edges[chosen].mark != WorkingData::Mark::Chosen) ++chosen;
        if (chosen == count) chosen = 0;
        // With «…» last, the first room - 1 edges show; past them, «…» first as well.
        shown = room - 1;
        if (chosen >= shown) {
            cutBefore = true;
            shown = room - 2;
            // With 20 edges, room 10 and index 12 chosen, 8 show from index 10 between two «…».
            // With index 18 chosen, first is held to 11 and the last «…» gives its row to a ninth
            // edge.
            first = std::min(chosen - shown / 3, count - (room - 1));
            if (first + room - 1 >= count) shown = count - first;
        }
        cutAfter = first + shown < count;
    } else if (count > room) {
        // With room for one or two rows the chosen edge is not sought.
        cutAfter = true;
        shown = room - 1;
    }
    if (cutBefore) out.push_back({std::u32string(1, Ellipsis), LightGrey});
    for (std::size_t i = first; i < first + shown; ++i) out.push_back(edgeRow(working.edges[i], width));
    if (cutAfter) out.push_back({std::u32string(1, Ellipsis), LightGrey});
    return out;
}

std::string workingStripBytes(const WorkingData& working, uint16_t column, uint16_t width, uint16_t rows,
                              ansi::ColourMode colours) {
    std::string out;
    uint16_t row = 1;
    for (const WorkingRow& line : workingRows(working, width, rows)) {
        ansi::sequence::appendCursorTo(out, column, row++);
        ansi::appendAttributeChange(out, colours, std::nullopt, readableOnBlack(line.colour));
        for (const char32_t ch : line.text) {
            char utf8[4];
            out.append(utf8, putUtf8(ch, utf8));
        }
    }
    if (!out.empty()) out += ansi::sequence::ResetAttributes;
    return out;
}

}  // namespace ostov::images
