#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "e2e/dialog_steps.h"
#include "e2e/expected_screen.h"
#include "e2e/pty_session.h"
#include "e2e/test_files.h"

namespace ostov::e2e {
namespace {

namespace fs = std::filesystem;

// Both pictures of the traced pass are saved as they were shown: the graph with its three lines, then the
// tree without the line {1,3}. The vertices sit at (626,239), (166,429) and (166,49).
TEST(Pictures, TracedPassSavesBothPicturesAsShown) {
    TemporaryDirectory directory;
    PtySession session({.arguments = {"--save-pictures", directory.path().string()}});
    ASSERT_TRUE(showTracedGraph(session));
    session.send(" ");
    ASSERT_TRUE(session.waitUntil("the second draw prompt", showsDrawPrompt));
    EXPECT_TRUE(fs::exists(directory.path() / "picture-1.png")) << "the file is written before the key is read";
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the picture of the tree", showsTracedPicture));
    session.send(" \x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));

    struct Expected {
        const char* file;
        bool lineOneThree;
    };
    for (const Expected& e : {Expected{"picture-1.png", true}, Expected{"picture-2.png", false}}) {
        SCOPED_TRACE(e.file);
        const auto image = readPng(directory.path() / e.file);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, 640u);
        ASSERT_EQ(image->height, 480u);
        EXPECT_EQ(image->at(5, 5), rgb::Cyan) << "the background";
        EXPECT_EQ(image->at(320, 470), rgb::Cyan);
        EXPECT_TRUE(image->near(396, 334, rgb::Red)) << "the line {1,2}";
        EXPECT_TRUE(image->near(166, 239, rgb::Red)) << "the line {2,3}";
        EXPECT_EQ(image->near(396, 144, rgb::Red), e.lineOneThree) << "the line {1,3}";
        for (const auto [x, y] : std::array<std::array<int, 2>, 3>{{{626, 239}, {166, 429}, {166, 49}}}) {
            EXPECT_EQ(image->at(x, y - 8), rgb::White) << "the disc at " << x << "," << y;
            EXPECT_EQ(image->at(x - 8, y), rgb::White) << "the disc at " << x << "," << y;
        }
    }
    EXPECT_FALSE(fs::exists(directory.path() / "picture-3.png"));
}

// The terminal is asked, before the first clear, whether it takes kitty images, for its largest sixel image,
// its cell size and its device attributes, in that order; a sixel picture keeps within the size it answers (here 400 x
// 300 of the 512 x 384 that 80 x 25 cells of 8 x 16 give), with the rest of the window painted black.
TEST(Pictures, SixelsKeepWithinTheSizeTheTerminalAnswers) {
    PtySession session({.arguments = {"--graphics", "sixel"}});
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    EXPECT_TRUE(
        session.output().starts_with("\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
                                     "\x1b[?2;4;0S\x1b[16t\x1b[c\x1b[0m\x1b[2J"))
        << testing::PrintToString(session.output().substr(0, 40));
    session.send("\x1b[?2;0;400;300S");
    ASSERT_TRUE(typeToDrawPrompt(session, TracedGraphKeys));
    const std::size_t before = session.output().size();
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the sixel picture", [&](const VirtualScreen&) {
        return session.output().find("\"1;1;400;300", before) != std::string::npos;
    }));
    const std::string shown = session.output().substr(before);
    const std::size_t black = shown.find("48;2;0;0;0m");
    EXPECT_NE(black, std::string::npos) << "the window painted black";
    EXPECT_LT(black, shown.find("\x1bP")) << "before the picture";
    session.send(" \x1b\x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
}

// The width and height of the PNG file that a kitty image command carries, from the base64 of its header.
std::optional<std::array<uint32_t, 2>> kittyPngSize(std::string_view output, std::size_t from) {
    constexpr std::string_view Show = "\x1b_Ga=T,f=100";
    const std::size_t command = output.find(Show, from);
    if (command == std::string_view::npos) return std::nullopt;
    const std::size_t payload = output.find(';', command) + 1;
    constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string header;  // signature, IHDR length and type, width, height: 24 bytes in 32 characters
    uint32_t bits = 0;
    int held = 0;
    for (const char c : output.substr(payload, 32)) {
        const std::size_t value = Alphabet.find(c);
        if (value == std::string_view::npos) return std::nullopt;
        bits = bits << 6 | static_cast<uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            header += static_cast<char>(bits >> held & 0xFF);
        }
    }
    if (header.size() < 24 || header.substr(12, 4) != "IHDR") return std::nullopt;
    const auto number = [&](std::size_t at) {
        uint32_t value = 0;
        for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<uint8_t>(header[i]);
        return value;
    };
    return std::array<uint32_t, 2>{number(16), number(20)};
}

// A terminal's absurd word on its size costs no more than a large window: under a limit of 512 MB of
// virtual memory the picture is drawn, at most 4096 x 3072 pixels, and a cell answered past 64 x 128 pixels
// counts as no answer (8 x 16 then). A window of 65535 x 65535 pixels took 2 GB once, a cell of 255 x 510
// 1.2 GB.
// A sanitizer reserves far more address space than that for itself, so there the limit is left out.
TEST(Pictures, AnAbsurdSizeCostsNoMoreThanALargeWindow) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::size_t Limit = 0;
#else
    constexpr std::size_t Limit = std::size_t{512} << 20;
#endif
    struct Case {
        std::string_view what;
        int columns, rows, pixelWidth, pixelHeight;
        std::string_view cellAnswer;
        std::array<uint32_t, 2> picture;
    };
    const Case cases[] = {
        {"a window of 65535 x 65535 pixels over 500 x 200 cells", 500, 200, 65535, 65535, "", {4096, 3072}},
        {"a cell of 255 x 510 pixels at 200 x 60 cells", 200, 60, 0, 0, "\x1b[6;510;255t", {1256, 942}},
        {"a cell of 64 x 128 pixels at 200 x 60 cells", 200, 60, 0, 0, "\x1b[6;128;64t", {4096, 3072}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtySession session({.arguments = {"--graphics", "kitty"},
                            .columns = c.columns,
                            .rows = c.rows,
                            .pixelWidth = c.pixelWidth,
                            .pixelHeight = c.pixelHeight,
                            .addressSpaceLimit = Limit});
        ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
        session.send(c.cellAnswer);
        ASSERT_TRUE(typeToDrawPrompt(session, TracedGraphKeys));
        const std::size_t before = session.output().size();
        session.send("\r");
        ASSERT_TRUE(session.waitUntil("the picture's last chunk", [&](const VirtualScreen&) {
            return session.output().find(",m=0;", before) != std::string::npos;
        }));
        EXPECT_EQ(kittyPngSize(session.output(), before), c.picture);
        session.send(" \x1b\x1b");
        EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
    }
}

// Without a display the first picture asked for ends the program: the error line in the prompt window, exit 1.
TEST(Pictures, NoDisplayEndsTheProgramAtTheFirstPicture) {
    PtySession session({.arguments = {"--graphics=none"}});
    ASSERT_TRUE(typeToDrawPrompt(session, TracedGraphKeys));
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
    ASSERT_TRUE(showTracedGraph(session));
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
