#pragma once

#include <array>
#include <cstdint>

#include "console/colours.h"
#include "graphics/drawing.h"

namespace ostov {

// What an edge is to the student on a picture. The picture draws each group
// in the style that a palette gives it, never in a colour of its own.
enum class EdgeGroup : uint8_t {
    Graph,     // a picture of the sets alone: the graph, or its tree without the graph
    Tree,      // the tree over its graph: with --overlay, at a step, while the quiz asks
    LeftOut,   // the graph's edges that the tree over it leaves out
    Taken,     // the edge a step takes
    LookedAt,  // the edges a step chose its edge from, or passed over
    Unnamed,   // while the quiz asks: the edges outside the tree so far, each still an answer
};
inline constexpr uint8_t EdgeGroupCount = 6;

// How a group's lines are drawn, and its labels in the same colour.
struct EdgeStyle {
    uint8_t colour = 0;
    uint8_t width = graphics::NormalWidth;  // NormalWidth, MediumWidth or ThickWidth
    uint8_t line = graphics::SolidLine;     // SolidLine, DashedLine or DottedLine
    friend constexpr bool operator==(const EdgeStyle&, const EdgeStyle&) = default;
};

struct EdgePalette {
    std::array<EdgeStyle, EdgeGroupCount> styles{};  // by EdgeGroup
    constexpr const EdgeStyle& operator[](EdgeGroup group) const { return styles[static_cast<uint8_t>(group)]; }
};

// The screen's palette, on cyan. Red and dark grey differ by 1.04:1 in
// luminance, so the tree over its graph is also twice as wide as the rest
// and what it leaves out is dashed: a student who cannot tell the hues
// apart tells the lines.
inline constexpr EdgePalette DefaultEdgePalette = {{{
    {colourCode(Colour::Red), graphics::NormalWidth, graphics::SolidLine},        // Graph
    {colourCode(Colour::Red), graphics::MediumWidth, graphics::SolidLine},        // Tree
    {colourCode(Colour::DarkGrey), graphics::NormalWidth, graphics::DashedLine},  // LeftOut
    {colourCode(Colour::Yellow), graphics::ThickWidth, graphics::SolidLine},      // Taken
    {colourCode(Colour::Blue), graphics::NormalWidth, graphics::SolidLine},       // LookedAt
    {colourCode(Colour::DarkGrey), graphics::NormalWidth, graphics::SolidLine},   // Unnamed
}}};

// Index 0 shows the background, so on white the print palette's black is
// an index of its own that the picture makes show black.
inline constexpr uint8_t PrintBlack = colourCode(Colour::Blue);

// For paper and a washed-out projector, on white: black, and dark grey
// (7.5:1 against white) for what the tree leaves out. Each group has its
// own width or line, so that the picture reads with no colour at all.
inline constexpr EdgePalette PrintEdgePalette = {{{
    {PrintBlack, graphics::NormalWidth, graphics::SolidLine},                     // Graph
    {PrintBlack, graphics::MediumWidth, graphics::SolidLine},                     // Tree
    {colourCode(Colour::DarkGrey), graphics::NormalWidth, graphics::DashedLine},  // LeftOut
    {PrintBlack, graphics::ThickWidth, graphics::SolidLine},                      // Taken
    {PrintBlack, graphics::NormalWidth, graphics::DottedLine},                    // LookedAt
    {colourCode(Colour::DarkGrey), graphics::NormalWidth, graphics::SolidLine},   // Unnamed
}}};

// Which colours the pictures are drawn in: the screen's (--palette vga) or
// the print palette (--palette print).
enum class PicturePalette : uint8_t { Vga, Print };

// The colours of a picture besides its edges'.
struct PictureColours {
    uint8_t background = 0;
    uint8_t discFill = 0;
    uint8_t discRim = 0;
    uint8_t number = 0;
    uint8_t caption = 0;  // the captions and the legend's texts
    const EdgePalette* edges = nullptr;
    bool blackInk = false;   // PrintBlack shows black
    bool treeAlone = false;  // a tree without its graph is drawn as the Tree group, not as Graph
};

inline constexpr PictureColours VgaPictureColours = {colourCode(Colour::Cyan),  colourCode(Colour::White),
                                                     colourCode(Colour::White), colourCode(Colour::Red),
                                                     colourCode(Colour::White), &DefaultEdgePalette};
inline constexpr PictureColours PrintPictureColours = {colourCode(Colour::White),
                                                       colourCode(Colour::White),
                                                       PrintBlack,
                                                       PrintBlack,
                                                       PrintBlack,
                                                       &PrintEdgePalette,
                                                       true,
                                                       true};

constexpr const PictureColours& pictureColoursOf(PicturePalette palette) {
    return palette == PicturePalette::Print ? PrintPictureColours : VgaPictureColours;
}

}  // namespace ostov
