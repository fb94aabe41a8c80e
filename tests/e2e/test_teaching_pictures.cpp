#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/expected_screen.h"
#include "e2e/pty_session.h"

namespace ostov::e2e {
namespace {

namespace fs = std::filesystem;

struct TemporaryDirectory {
    fs::path path;
    TemporaryDirectory() {
        std::string name = (fs::temp_directory_path() / "ostov-teaching-XXXXXX").string();
        path = ::mkdtemp(name.data());
    }
    ~TemporaryDirectory() { fs::remove_all(path); }
};

// A PNG file read back as 0xRRGGBB per pixel.
struct Image {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;
    uint32_t at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3;
        return static_cast<uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    }
    bool near(int x, int y, uint32_t colour) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (at(x + dx, y + dy) == colour) return true;
            }
        }
        return false;
    }
};

std::optional<Image> readPng(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    Image out{image.width, image.height, std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) == 0) return std::nullopt;
    return out;
}

constexpr uint32_t Cyan = 0x00AAAA;
constexpr uint32_t Red = 0xAA0000;
constexpr uint32_t LightGrey = 0xAAAAAA;
constexpr uint32_t White = 0xFFFFFF;

// A region as rows of palette digits: '.' the cyan background, 4 red, 7 light grey, F white.
std::string mapOf(const Image& image, int left, int top, int width, int height) {
    std::string rows;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const uint32_t colour = image.at(x, y);
            rows += colour == Cyan        ? '.'
                    : colour == Red       ? '4'
                    : colour == LightGrey ? '7'
                    : colour == White     ? 'F'
                                          : '?';
        }
        rows += '\n';
    }
    return rows;
}

// The label "5" at the middle of the line {1,2}, (396, 334): a box of the
// background with the line stopping at it.
constexpr std::string_view FiveOnLineOneTwo =
    "................\n"
    "................\n"
    "................\n"
    "................\n"
    "......44444....4\n"
    "......4......44.\n"
    "......4444......\n"
    "..........4.....\n"
    "..........4.....\n"
    "..4...4...4.....\n"
    "44.....444......\n"
    "................\n"
    "................\n";

// The label "7" at the middle of the line {1,3}, (396, 144), in the line's colour.
std::string sevenOnLineOneThree(char colour) {
    std::string rows =
        "................\n"
        "................\n"
        "................\n"
        "................\n"
        "44....44444.....\n"
        "..4.......4.....\n"
        ".........4......\n"
        "........4.......\n"
        ".......4........\n"
        ".......4.....44.\n"
        ".......4.......4\n"
        "................\n"
        "................\n";
    for (char& c : rows) {
        if (c == '4') c = colour;
    }
    return rows;
}

// A weight in the symbols picture: its digit in the line's colour on the background.
bool showsWeight(const VirtualScreen& screen, int column, int row, std::string_view digit, uint8_t colour) {
    return screen.text(column, row, 1) == digit &&
           screen.foreground(column, row) == terminalColour(colour, ColourMode::TrueColour) &&
           screen.background(column, row) == terminalColour(3, ColourMode::TrueColour);
}

bool showsPicture(const VirtualScreen& screen) {
    return showsSymbolsPicture(screen, ColourMode::TrueColour, {"1", "2", "3"});
}

// The traced pass ({1,2} weighs 5, {1,3} 7, {2,3} 4; the tree is {2,3}, {1,2}) with both aids: on the
// screen and in the files, the graph with its weights, then the tree in red over the left-out {1,3} in grey.
TEST(TeachingPictures, TracedPassShowsAndSavesTheWeightsAndTheTreeOverItsGraph) {
    TemporaryDirectory directory;
    PtySession session({.arguments = {"--weights", "--overlay", "--save-pictures", directory.path.string()}});
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    session.send(TracedGraphKeys);
    ASSERT_TRUE(session.waitUntil("the first draw prompt", showsDrawPrompt));
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the picture of the graph", showsPicture));
    // At the lines' middles in the 64 x 24 cells: {1,2} at 40,17, {1,3} at 40,8, {2,3} at 17,12.
    const VirtualScreen& screen = session.screen();
    EXPECT_TRUE(showsWeight(screen, 40, 17, "5", 4)) << screen.dump();
    EXPECT_TRUE(showsWeight(screen, 40, 8, "7", 4)) << screen.dump();
    EXPECT_TRUE(showsWeight(screen, 17, 12, "4", 4)) << screen.dump();
    session.send(" ");
    ASSERT_TRUE(session.waitUntil("the second draw prompt", showsDrawPrompt));
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the picture of the tree", showsPicture));
    EXPECT_TRUE(showsWeight(screen, 40, 17, "5", 4)) << screen.dump();
    EXPECT_TRUE(showsWeight(screen, 40, 8, "7", 7)) << screen.dump();
    EXPECT_TRUE(showsWeight(screen, 17, 12, "4", 4)) << screen.dump();
    session.send(" \x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));

    const auto graph = readPng(directory.path / "picture-1.png");
    const auto tree = readPng(directory.path / "picture-2.png");
    ASSERT_TRUE(graph && tree);
    ASSERT_EQ(tree->width, 640u);
    ASSERT_EQ(tree->height, 480u);
    EXPECT_EQ(mapOf(*graph, 388, 327, 16, 13), FiveOnLineOneTwo);
    EXPECT_EQ(mapOf(*graph, 388, 137, 16, 13), sevenOnLineOneThree('4'));
    EXPECT_EQ(mapOf(*tree, 388, 327, 16, 13), FiveOnLineOneTwo);
    EXPECT_EQ(mapOf(*tree, 388, 137, 16, 13), sevenOnLineOneThree('7'));
    // A quarter and three quarters along each line.
    EXPECT_TRUE(tree->near(511, 191, LightGrey) && tree->near(281, 96, LightGrey)) << "the line {1,3}";
    EXPECT_FALSE(tree->near(511, 191, Red) || tree->near(281, 96, Red)) << "the line {1,3}";
    EXPECT_TRUE(tree->near(511, 286, Red) && tree->near(281, 382, Red)) << "the line {1,2}";
    EXPECT_TRUE(tree->near(166, 144, Red) && tree->near(166, 334, Red)) << "the line {2,3}";
    EXPECT_FALSE(fs::exists(directory.path / "picture-3.png"));
}

TEST(TeachingPictures, TheOptionsAreFlagsListedInTheHelp) {
    const PipedRun help = runPiped({"--help"}, "");
    EXPECT_EQ(help.status, ExitStatus::exited(0));
    EXPECT_NE(help.output.find("  --weights "), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("  --overlay "), std::string::npos) << help.output;
    for (const std::string_view given : {"--weights=yes", "--overlay=1"}) {
        const PipedRun run = runPiped({std::string(given)}, "");
        EXPECT_EQ(run.status, ExitStatus::exited(2)) << given;
        EXPECT_NE(run.errors.find(given.substr(0, given.find('='))), std::string::npos) << run.errors;
    }
}

}  // namespace
}  // namespace ostov::e2e
