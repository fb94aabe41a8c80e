#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "e2e/child_process.h"
#include "e2e/dialog_steps.h"
#include "e2e/expected_screen.h"
#include "e2e/pty_session.h"
#include "e2e/test_files.h"

namespace ostov::e2e {
namespace {

namespace fs = std::filesystem;

// WCAG 2 relative luminance of an sRGB colour 0xRRGGBB.
double luminance(uint32_t colour) {
    const auto linear = [](uint32_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour >> 16 & 0xFF) + 0.7152 * linear(colour >> 8 & 0xFF) + 0.0722 * linear(colour & 0xFF);
}

double contrast(uint32_t a, uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The picture with its colour taken away: each pixel its luma, 0..255.
struct GreyImage {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> grey;
    explicit GreyImage(const Image& image) : width(image.width), height(image.height) {
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                const uint32_t c = image.at(static_cast<int32_t>(x), static_cast<int32_t>(y));
                grey.push_back(
                    static_cast<uint8_t>((299 * (c >> 16 & 0xFF) + 587 * (c >> 8 & 0xFF) + 114 * (c & 0xFF)) / 1000));
            }
        }
    }
    bool ink(int x, int y) const { return grey[static_cast<size_t>(y) * width + static_cast<size_t>(x)] < 128; }
};

// A line from (x1, y1) to (x2, y2) over its middle half, in steps of a pixel along its longer axis:
// '#' where the line's pixels are inked, '.' where not; and its width at each step, the inked pixels
// across the shorter axis.
struct LineProfile {
    std::string pattern;
    int widest = 0;
};

LineProfile profileOf(const GreyImage& image, int x1, int y1, int x2, int y2) {
    LineProfile profile;
    const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    const int length = steep ? std::abs(y2 - y1) : std::abs(x2 - x1);
    for (int s = length / 4; s <= length * 3 / 4; ++s) {
        const double t = static_cast<double>(s) / length;
        const int x = static_cast<int>(std::lround(x1 + t * (x2 - x1)));
        const int y = static_cast<int>(std::lround(y1 + t * (y2 - y1)));
        int across = 0;
        for (int d = -6; d <= 6; ++d) across += steep ? image.ink(x + d, y) : image.ink(x, y + d);
        profile.pattern += across > 0 ? '#' : '.';
        profile.widest = std::max(profile.widest, across);
    }
    return profile;
}

// The gaps' and the inked runs' lengths seen along a line.
std::set<size_t> runLengths(const std::string& pattern, char of) {
    std::set<size_t> lengths;
    // The first and last runs may be cut by the window.
    size_t start = pattern.find_first_not_of(pattern.front());
    while (start != std::string::npos && start < pattern.size()) {
        const size_t end = pattern.find_first_not_of(pattern[start], start);
        if (end == std::string::npos) break;
        if (pattern[start] == of) lengths.insert(end - start);
        start = end;
    }
    return lengths;
}

bool showsPrintPicture(const VirtualScreen& screen) {
    const CellColour white = terminalColour(15, ColourMode::TrueColour);
    int whiteCells = 0;
    for (int row = 1; row <= 24; ++row) {
        for (int column = 1; column <= 64; ++column) whiteCells += screen.background(column, row) == white;
    }
    return whiteCells > 64 * 24 * 3 / 4;
}

// The traced pass with --steps and --palette print: every saved picture on white, every other colour
// at least 4.5:1 against it (enough for a stroke's 3:1 and a text's 4.5:1), and with the colour taken
// away each edge's state tells by its width or its dashes. The traced graph's vertices stand at 1
// (626, 239), 2 (166, 426) and 3 (166, 52) on a step's picture.
TEST(PrintPalette, TheTracedPassAndItsStepsInBlackAndGreyOnWhite) {
    TemporaryDirectory directory;
    PtySession session({.arguments = {"--palette", "print", "--steps", "--save-pictures", directory.path().string()}});
    ASSERT_TRUE(showTracedGraph(session, showsPrintPicture)) << session.screen().dump();
    session.send(" \x1b");
    ASSERT_TRUE(session.waitUntil("the tree's draw prompt", showsDrawPrompt));
    session.send("\r");
    const auto step = [](std::string_view caption) {
        return [caption](const VirtualScreen& screen) {
            return showsPrintPicture(screen) && screen.text(1, 25, 80).find(caption) != std::string::npos;
        };
    };
    ASSERT_TRUE(session.waitUntil("step 1", step("Шаг 1 из 2"))) << session.screen().dump();
    session.send(" ");
    ASSERT_TRUE(session.waitUntil("step 2", step("Шаг 2 из 2"))) << session.screen().dump();
    session.send(" ");
    ASSERT_TRUE(session.waitUntil("the tree", showsPrintPicture));
    session.send(" \x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));

    double lowest = 21;
    for (const char* name : {"picture-1.png", "picture-2-step-1.png", "picture-2-step-2.png", "picture-2.png"}) {
        SCOPED_TRACE(name);
        const auto image = readPng(directory.path() / name);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->at(0, 0), rgb::White) << "the background";
        std::set<uint32_t> colours;
        for (uint32_t y = 0; y < image->height; ++y) {
            for (uint32_t x = 0; x < image->width; ++x)
                colours.insert(image->at(static_cast<int32_t>(x), static_cast<int32_t>(y)));
        }
        colours.erase(rgb::White);
        EXPECT_TRUE(colours.contains(0x000000u)) << "black strokes and texts";
        for (const uint32_t colour : colours) {
            EXPECT_GE(contrast(colour, rgb::White), 4.5) << std::hex << colour;
            lowest = std::min(lowest, contrast(colour, rgb::White));
        }
    }
    RecordProperty("LowestContrast", std::to_string(lowest));

    const auto shown = readPng(directory.path() / "picture-2-step-2.png");
    ASSERT_TRUE(shown);
    const GreyImage grey(*shown);
    // Step 2: {2,1} new, {2,3} in the tree, {1,3} looked at.
    const LineProfile taken = profileOf(grey, 166, 426, 626, 239);
    const LineProfile tree = profileOf(grey, 166, 426, 166, 52);
    const LineProfile lookedAt = profileOf(grey, 626, 239, 166, 52);
    EXPECT_EQ(taken.pattern.find('.'), std::string::npos) << taken.pattern;
    EXPECT_EQ(tree.pattern.find('.'), std::string::npos) << tree.pattern;
    EXPECT_EQ(tree.widest, 2);
    EXPECT_GE(taken.widest, 3);
    EXPECT_GT(taken.widest, lookedAt.widest);
    EXPECT_EQ(runLengths(lookedAt.pattern, '.'), (std::set<size_t>{2})) << "dotted: " << lookedAt.pattern;

    // Step 1: {2,3} new, the graph's other edges left out, dashed.
    const auto first = readPng(directory.path() / "picture-2-step-1.png");
    ASSERT_TRUE(first);
    const GreyImage firstGrey(*first);
    const LineProfile leftOut = profileOf(firstGrey, 166, 426, 626, 239);
    EXPECT_EQ(runLengths(leftOut.pattern, '.'), (std::set<size_t>{4})) << "dashed: " << leftOut.pattern;
    EXPECT_EQ(profileOf(firstGrey, 166, 426, 166, 52).widest, 3) << "the new edge";

    // The graph's edges m wide, the tree's alone on its picture twice as wide, all solid.
    for (const auto& [name, width] : {std::pair{"picture-1.png", 1}, std::pair{"picture-2.png", 2}}) {
        const auto picture = readPng(directory.path() / name);
        ASSERT_TRUE(picture) << name;
        const LineProfile edge = profileOf(GreyImage(*picture), 166, 430, 166, 49);
        EXPECT_EQ(edge.pattern.find('.'), std::string::npos) << name << ": " << edge.pattern;
        EXPECT_EQ(edge.widest, width) << name;
    }
}

}  // namespace
}  // namespace ostov::e2e
