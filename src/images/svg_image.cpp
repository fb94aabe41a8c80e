#include "images/svg_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "ansi/escape_sequences.h"
#include "graphics/canvas.h"
#include "graphics/font8x8.h"
#include "graphics/line_points.h"
#include "graphics/replay.h"

namespace ostov::images {
namespace {

using graphics::Justify;

// The size stands here as literal text and again in encodeSvg's background rectangle, while the
// replay takes ModeWidth and ModeHeight: all three have to agree.
constexpr std::string_view Header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"640\" height=\"480\" viewBox=\"0 0 640 480\" "
    "shape-rendering=\"crispEdges\">\n";
constexpr std::string_view Footer = "</svg>\n";

// The 64-bit parameter lets the lowest int32_t be negated without overflow; the magnitude itself
// must fit in 32 bits, as it is narrowed for appendNumber.
void appendInteger(std::string& out, int64_t value) {
    if (value < 0) {
        out += '-';
        value = -value;
    }
    ansi::sequence::appendNumber(out, static_cast<uint32_t>(value));
}

// A pixel's centre, x + 0.5, written exactly.
void appendCentre(std::string& out, int32_t pixel) {
    // The sign is written by hand because the whole part can be 0: pixel -1 gives 0 and so "-0.5",
    // and pixel -3 gives "-2.5".
    if (pixel < 0) {
        out += '-';
        // -(k) + 0.5 = -(k - 0.5)
        appendInteger(out, -int64_t{pixel} - 1);
    } else {
        appendInteger(out, pixel);
    }
    out += ".5";
}

// A length to three decimals.
void appendThousandths(std::string& out, double value) {
    const auto thousandths = static_cast<int64_t>(std::llround(value * 1000));
    appendInteger(out, thousandths / 1000);
    out += '.';
    const auto rest = static_cast<uint32_t>(thousandths % 1000);
    out += static_cast<char>('0' + rest / 100);
    out += static_cast<char>('0' + rest / 10 % 10);
    out += static_cast<char>('0' + rest % 10);
}

// A radius r + 1/2, which the disc's pixels lie within.
void appendHalfMore(std::string& out, int32_t r) {
    appendInteger(out, r);
    out += ".5";
}

// Shapes drawn one after another in the same paint share it: the rectangles
// of glyphs and label boxes as the subpaths of one path, the lines and the
// discs as the children of one group, so that 1770 lines in three colours
// do not repeat their paint 1770 times. Each line stays a path of its own:
// lines that cross within one path are rendered with other pixels where they
// cross. Lines are written in whole pixels under a shift of half a pixel,
// which puts them through the pixels' centres.
class SvgTarget final : public graphics::ReplayTarget {
public:
    SvgTarget(std::string& out, const Palette& palette) : out_(out), palette_(palette) {}

    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour, uint16_t width, uint16_t dash) override {
        // A dashed line from the end that the pixels' dashes start at.
        const graphics::LinePoints points(x1, y1, x2, y2);
        if (dash > 0) {
            const graphics::GridPoint first = points[0], last = points[points.count() - 1];
            x1 = first.x;
            y1 = first.y;
            x2 = last.x;
            y2 = last.y;
        }
        open({Element::Lines, colour, dash > 0 ? uint16_t{0} : width, dash > 0});
        // The pixels' band of an even width has its extra pixel below (right of) the line: its middle is half a
        // pixel past the centres on the shorter axis.
        const bool shifted = width % 2 == 0;
        out_ += "<path d=\"M";
        appendPoint(x1, y1, shifted && !points.xMajor(), shifted && points.xMajor());
        out_ += ' ';
        appendPoint(x2, y2, shifted && !points.xMajor(), shifted && points.xMajor());
        if (dash > 0) {
            // As the pixels have it, `width` of them at each step of the longer axis, not across the line:
            // then no pixel beside them shows at a dash's end, where a disc or a box may cover the rest.
            // The pixels' dashes in whole steps, each cut square halfway between two steps.
            const double step = points.stepLength();
            out_ += "\" stroke-width=\"";
            appendThousandths(out_, width / step);
            out_ += "\" stroke-dasharray=\"";
            appendThousandths(out_, points.dashSteps(dash) * step);
            out_ += "\" stroke-dashoffset=\"";
            appendThousandths(out_, step / 2);
        }
        out_ += "\"/>";
    }

    void disc(const graphics::DiscShape& disc, uint8_t outline, uint8_t fill) override {
        // The outline is a full ellipse, not a stroke; the smaller one painted over it leaves a
        // ring. With rx 5 the radii are 5.5 and 4.5, a ring one pixel wide.
        ellipse(disc.cx, disc.cy, disc.rx, disc.ry, outline);
        // The interior: the pixels whose neighbours are all inside, half a pixel in.
        if (fill != outline && disc.rx > 0 && disc.ry > 0) ellipse(disc.cx, disc.cy, disc.rx - 1, disc.ry - 1, fill);
    }

    void text(int32_t x, int32_t y, std::string_view text, Justify horizontal, Justify vertical, uint8_t colour,
              uint8_t m) override {
        const int64_t cellWidth = int64_t{graphics::GlyphWidth} * m;
        const int64_t left = graphics::textStart(x, static_cast<int64_t>(text.size()) * cellWidth, horizontal);
        const int64_t top = graphics::textStart(y, int64_t{graphics::GlyphHeight} * m, vertical);
        open({Element::Areas, colour});
        for (std::size_t i = 0; i < text.size(); ++i)
            glyph(left + static_cast<int64_t>(i) * cellWidth, top, text[i], m);
    }

    void label(int32_t x, int32_t y, std::string_view text, uint8_t colour, uint8_t boxColour, uint8_t m) override {
        const graphics::LabelBox box = graphics::labelBox(x, y, text.size(), m);
        open({Element::Areas, boxColour});
        rectangle(box.left, box.top, int64_t{box.right} - box.left + 1, int64_t{box.bottom} - box.top + 1);
        this->text(x, y, text, Justify::Centre, Justify::Centre, colour, m);
    }

    void appendColour(uint8_t colour) {
        constexpr std::string_view Hex = "0123456789abcdef";
        const Rgb rgb = palette_[colour & 0x0F];
        const std::array<uint8_t, 3> parts = {rgb.red, rgb.green, rgb.blue};
        // #aa0000 is #a00.
        const bool doubled =
            std::all_of(parts.begin(), parts.end(), [](uint8_t part) { return part >> 4 == (part & 0x0F); });
        out_ += '#';
        for (const uint8_t part : parts) {
            out_ += Hex[part >> 4];
            if (!doubled) out_ += Hex[part & 0x0F];
        }
    }

    // Ends the element still open.
    void finish() { open({}); }

private:
    struct Element {
        enum class Kind : uint8_t { None, Lines, Areas, Discs };
        static constexpr Kind Lines = Kind::Lines, Areas = Kind::Areas, Discs = Kind::Discs;
        Kind kind = Kind::None;
        uint8_t colour = 0;
        uint16_t width = 0;   // Lines; a dashed line has its own
        bool dashed = false;  // Lines
        friend bool operator==(const Element&, const Element&) = default;
    };

    // Closes the open element unless it is this one, and opens this one.
    void open(const Element& element) {
        if (element == open_) return;
        switch (open_.kind) {
            case Element::Kind::Areas: out_ += "\"/>\n"; break;
            case Element::Kind::Lines: out_ += '\n'; [[fallthrough]];
            case Element::Kind::Discs: out_ += "</g>\n"; break;
            case Element::Kind::None: break;
        }
        open_ = element;
        subpaths_ = 0;
        switch (element.kind) {
            case Element::Kind::Lines:
                out_ += "<g transform=\"translate(.5 .5)\" fill=\"none\" stroke=\"";
                appendColour(element.colour);
                if (!element.dashed && element.width != 1) {
                    out_ += "\" stroke-width=\"";
                    appendInteger(out_, element.width);
                }
                // A dash ends where its pixels do, not half the width further.
                out_ += element.dashed ? "\" stroke-linecap=\"butt\">\n" : "\" stroke-linecap=\"square\">\n";
                break;
            case Element::Kind::Areas:
                out_ += "<path fill=\"";
                appendColour(element.colour);
                out_ += "\" d=\"";
                break;
            case Element::Kind::Discs:
                out_ += "<g fill=\"";
                appendColour(element.colour);
                out_ += "\">\n";
                break;
            case Element::Kind::None: break;
        }
    }

    void appendPair(int64_t x, int64_t y) {
        appendInteger(out_, x);
        if (y >= 0) out_ += ' ';
        appendInteger(out_, y);
    }

    // A point of whole pixels, either coordinate half a pixel further.
    void appendPoint(int32_t x, int32_t y, bool halfX, bool halfY) {
        const auto coordinate = [this](int32_t pixel, bool half) {
            if (half) {
                appendCentre(out_, pixel);
            } else {
                appendInteger(out_, pixel);
            }
        };
        coordinate(x, halfX);
        if (y >= 0) out_ += ' ';
        coordinate(y, halfY);
    }

    void ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t colour) {
        open({Element::Discs, colour});
        out_ += rx == ry ? "<circle cx=\"" : "<ellipse cx=\"";
        appendCentre(out_, cx);
        out_ += "\" cy=\"";
        appendCentre(out_, cy);
        if (rx == ry) {
            out_ += "\" r=\"";
            appendHalfMore(out_, rx);
        } else {
            out_ += "\" rx=\"";
            appendHalfMore(out_, rx);
            out_ += "\" ry=\"";
            appendHalfMore(out_, ry);
        }
        out_ += "\"/>\n";
    }

    // A rectangle of whole pixels as a closed subpath; after its close the
    // pen is back at its corner, from where the next one moves.
    void rectangle(int64_t left, int64_t top, int64_t width, int64_t height) {
        if (subpaths_++ == 0) {
            out_ += 'M';
            appendPair(left, top);
        } else {
            out_ += 'm';
            appendPair(left - corner_.first, top - corner_.second);
        }
        corner_ = {left, top};
        out_ += 'h';
        appendInteger(out_, width);
        out_ += 'v';
        appendInteger(out_, height);
        out_ += 'h';
        appendInteger(out_, -width);
        out_ += 'z';
    }

    // Each row's runs of ink as one rectangle of squares.
    void glyph(int64_t left, int64_t top, char ch, uint8_t m) {
        const graphics::Glyph& rows = graphics::glyph(ch);
        for (uint8_t row = 0; row < graphics::GlyphHeight; ++row) {
            uint8_t column = 0;
            while (column < graphics::GlyphWidth) {
                if ((rows[row] & (0x80 >> column)) == 0) {
                    ++column;
                    continue;
                }
                const uint8_t first = column;
                while (column < graphics::GlyphWidth && (rows[row] & (0x80 >> column)) != 0) ++column;
                rectangle(left + int64_t{first} * m, top + int64_t{row} * m, int64_t{column - first} * m, m);
            }
        }
    }

    std::string& out_;
    const Palette& palette_;
    Element open_;
    uint32_t subpaths_ = 0;
    std::pair<int64_t, int64_t> corner_{};
};

}  // namespace

std::string encodeSvg(const graphics::Drawing& drawing) {
    std::string out(Header);
    const Palette palette = drawing.shownPalette();
    SvgTarget target(out, palette);
    out += "<rect width=\"640\" height=\"480\" fill=\"";
    target.appendColour(0);
    out += "\"/>\n";
    graphics::replayOnto(drawing, graphics::ModeWidth, graphics::ModeHeight, target);
    target.finish();
    out += Footer;
    return out;
}

}  // namespace ostov::images
