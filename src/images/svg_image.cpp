#include "images/svg_image.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ansi/escape_sequences.h"
#include "graphics/canvas.h"
#include "graphics/font8x8.h"
#include "graphics/line_points.h"
#include "graphics/replay.h"

namespace ostov::images {
namespace {

using graphics::Justify;

constexpr std::string_view Header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"640\" height=\"480\" viewBox=\"0 0 640 480\" "
    "shape-rendering=\"crispEdges\">\n";
constexpr std::string_view Footer = "</svg>\n";

void appendInteger(std::string& out, int64_t value) {
    if (value < 0) {
        out += '-';
        value = -value;
    }
    ansi::sequence::appendNumber(out, static_cast<uint32_t>(value));
}

// A pixel's centre, x + 0.5, written exactly.
void appendCentre(std::string& out, int32_t pixel) {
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
        // The pixels' band of an even width has its extra pixel below (right of) the line: its middle is half a
        // pixel past the centres on the shorter axis.
        const bool xMajor = std::llabs(int64_t{x2} - x1) >= std::llabs(int64_t{y2} - y1);
        const bool evenWidth = width % 2 == 0;
        const auto coordinate = [&](int32_t pixel, bool minor) {
            if (minor && evenWidth) {
                appendInteger(out_, int64_t{pixel} + 1);
            } else {
                appendCentre(out_, pixel);
            }
        };
        out_ += "<line x1=\"";
        coordinate(x1, !xMajor);
        out_ += "\" y1=\"";
        coordinate(y1, xMajor);
        out_ += "\" x2=\"";
        coordinate(x2, !xMajor);
        out_ += "\" y2=\"";
        coordinate(y2, xMajor);
        out_ += "\" stroke=\"";
        appendColour(colour);
        out_ += "\" stroke-width=\"";
        if (dash > 0) {
            // As the pixels have it, `width` of them at each step of the longer axis, not across the line:
            // then no pixel beside them shows at a dash's end, where a disc or a box may cover the rest.
            // The pixels' dashes in whole steps, each cut square halfway between two steps.
            const double step = points.stepLength();
            appendThousandths(out_, width / step);
            out_ += "\" stroke-dasharray=\"";
            appendThousandths(out_, points.dashSteps(dash) * step);
            out_ += "\" stroke-dashoffset=\"";
            appendThousandths(out_, step / 2);
            out_ += "\" stroke-linecap=\"butt\"/>\n";
            return;
        }
        appendInteger(out_, width);
        out_ += "\" stroke-linecap=\"square\"/>\n";
    }

    void disc(const graphics::DiscShape& disc, uint8_t outline, uint8_t fill) override {
        ellipse(disc.cx, disc.cy, disc.rx, disc.ry, outline);
        // The interior: the pixels whose neighbours are all inside, half a pixel in.
        if (fill != outline && disc.rx > 0 && disc.ry > 0) ellipse(disc.cx, disc.cy, disc.rx - 1, disc.ry - 1, fill);
    }

    void text(int32_t x, int32_t y, std::string_view text, Justify horizontal, Justify vertical, uint8_t colour,
              uint8_t m) override {
        const int64_t cellWidth = int64_t{graphics::GlyphWidth} * m;
        const int64_t left = graphics::textStart(x, static_cast<int64_t>(text.size()) * cellWidth, horizontal);
        const int64_t top = graphics::textStart(y, int64_t{graphics::GlyphHeight} * m, vertical);
        out_ += "<path fill=\"";
        appendColour(colour);
        out_ += "\" d=\"";
        for (std::size_t i = 0; i < text.size(); ++i)
            glyph(left + static_cast<int64_t>(i) * cellWidth, top, text[i], m);
        out_ += "\"/>\n";
    }

    void label(int32_t x, int32_t y, std::string_view text, uint8_t colour, uint8_t boxColour, uint8_t m) override {
        const graphics::LabelBox box = graphics::labelBox(x, y, text.size(), m);
        out_ += "<rect x=\"";
        appendInteger(out_, box.left);
        out_ += "\" y=\"";
        appendInteger(out_, box.top);
        out_ += "\" width=\"";
        appendInteger(out_, box.right - box.left + 1);
        out_ += "\" height=\"";
        appendInteger(out_, box.bottom - box.top + 1);
        out_ += "\" fill=\"";
        appendColour(boxColour);
        out_ += "\"/>\n";
        this->text(x, y, text, Justify::Centre, Justify::Centre, colour, m);
    }

    void appendColour(uint8_t colour) {
        constexpr std::string_view Hex = "0123456789abcdef";
        const Rgb rgb = palette_[colour & 0x0F];
        out_ += '#';
        for (const uint8_t part : {rgb.red, rgb.green, rgb.blue}) {
            out_ += Hex[part >> 4];
            out_ += Hex[part & 0x0F];
        }
    }

private:
    void ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t colour) {
        out_ += "<ellipse cx=\"";
        appendCentre(out_, cx);
        out_ += "\" cy=\"";
        appendCentre(out_, cy);
        out_ += "\" rx=\"";
        appendHalfMore(out_, rx);
        out_ += "\" ry=\"";
        appendHalfMore(out_, ry);
        out_ += "\" fill=\"";
        appendColour(colour);
        out_ += "\"/>\n";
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
                out_ += 'M';
                appendInteger(out_, left + int64_t{first} * m);
                out_ += ' ';
                appendInteger(out_, top + int64_t{row} * m);
                out_ += 'h';
                appendInteger(out_, int64_t{column - first} * m);
                out_ += 'v';
                appendInteger(out_, m);
                out_ += 'h';
                appendInteger(out_, -int64_t{column - first} * m);
                out_ += 'z';
            }
        }
    }

    std::string& out_;
    const Palette& palette_;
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
    out += Footer;
    return out;
}

}  // namespace ostov::images
