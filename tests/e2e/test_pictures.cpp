#include <gtest/gtest.h>

#include <array>
#include <filesystem>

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
    EXPECT_TRUE(fs::exists(directory.path() / "picture-1.png")) << "the file is written before the key wait";
    session.send(" ");
    ASSERT_TRUE(session.waitUntil("the second draw prompt", showsDrawPrompt));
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
