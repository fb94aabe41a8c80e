#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/expected_screen.h"
#include "e2e/pty_session.h"

namespace ostov::e2e {
namespace {

namespace fs = std::filesystem;

bool showsPicture(const VirtualScreen& screen) {
    return showsSymbolsPicture(screen, ColourMode::TrueColour, {"1", "2", "3"});
}

struct TemporaryDirectory {
    fs::path path;
    TemporaryDirectory() {
        std::string name = (fs::temp_directory_path() / "ostov-pictures-XXXXXX").string();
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
    // Whether a pixel of this colour is within a pixel of (x, y).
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
constexpr uint32_t White = 0xFFFFFF;

// Both pictures of the traced pass are saved as they were shown: the graph with its three lines, then the
// tree without the line {1,3}. The vertices sit at (626,239), (166,429) and (166,49).
TEST(Pictures, TracedPassSavesBothPicturesAsShown) {
    TemporaryDirectory directory;
    PtySession session({.arguments = {"--save-pictures", directory.path.string()}});
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    session.send(TracedGraphKeys);
    ASSERT_TRUE(session.waitUntil("the first draw prompt", showsDrawPrompt));
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the picture of the graph", showsPicture));
    EXPECT_TRUE(fs::exists(directory.path / "picture-1.png")) << "the file is written before the key wait";
    session.send(" ");
    ASSERT_TRUE(session.waitUntil("the second draw prompt", showsDrawPrompt));
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the picture of the tree", showsPicture));
    session.send(" \x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));

    struct Expected {
        const char* file;
        bool lineOneThree;
    };
    for (const Expected& e : {Expected{"picture-1.png", true}, Expected{"picture-2.png", false}}) {
        SCOPED_TRACE(e.file);
        const auto image = readPng(directory.path / e.file);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, 640u);
        ASSERT_EQ(image->height, 480u);
        EXPECT_EQ(image->at(5, 5), Cyan) << "the background";
        EXPECT_EQ(image->at(320, 470), Cyan);
        EXPECT_TRUE(image->near(396, 334, Red)) << "the line {1,2}";
        EXPECT_TRUE(image->near(166, 239, Red)) << "the line {2,3}";
        EXPECT_EQ(image->near(396, 144, Red), e.lineOneThree) << "the line {1,3}";
        for (const auto [x, y] : std::array<std::array<int, 2>, 3>{{{626, 239}, {166, 429}, {166, 49}}}) {
            EXPECT_EQ(image->at(x, y - 8), White) << "the disc at " << x << "," << y;
            EXPECT_EQ(image->at(x - 8, y), White) << "the disc at " << x << "," << y;
        }
    }
    EXPECT_FALSE(fs::exists(directory.path / "picture-3.png"));
}

// Without a display the first picture asked for ends the program: the error line in the prompt window, exit 1.
TEST(Pictures, NoDisplayEndsTheProgramAtTheFirstPicture) {
    PtySession session({.arguments = {"--graphics=none"}});
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    session.send(TracedGraphKeys);
    ASSERT_TRUE(session.waitUntil("the first draw prompt", showsDrawPrompt));
    session.send("\r");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(1));
    const VirtualScreen& screen = session.screen();
    // The line starts on the prompt's last row and wraps, and its line end scrolls the window once more.
    EXPECT_EQ(screen.text(21, 21, 39), "BGI Error: Graphics not initialized (us") << screen.dump();
    EXPECT_EQ(screen.text(21, 22, 12), "e InitGraph)");
    EXPECT_EQ(screen.foreground(21, 21), terminalColour(0, ColourMode::TrueColour));
    EXPECT_EQ(screen.background(21, 21), terminalColour(6, ColourMode::TrueColour));
    EXPECT_EQ(session.modes(), session.modesBefore());
}

// Ctrl+C while a picture is up removes it and leaves the text screen of the stop, with its "^C".
TEST(Pictures, BreakDuringAPictureLeavesTheTextScreen) {
    PtySession session;
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    session.send(TracedGraphKeys);
    ASSERT_TRUE(session.waitUntil("the first draw prompt", showsDrawPrompt));
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the picture of the graph", showsPicture));
    session.send("\x03");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(255));
    const VirtualScreen& screen = session.screen();
    EXPECT_EQ(screen.text(21, 22, 2), "^C") << screen.dump();
    EXPECT_TRUE(showsNoPictureCell(screen, ColourMode::TrueColour)) << screen.dump();
    EXPECT_EQ(session.modes(), session.modesBefore());
    EXPECT_TRUE(screen.cursorVisible());
}

}  // namespace
}  // namespace ostov::e2e
