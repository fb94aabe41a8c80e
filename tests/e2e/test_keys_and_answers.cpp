#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/dialog_steps.h"
#include "e2e/expected_screen.h"
#include "e2e/pty_session.h"

namespace ostov::e2e {
namespace {

using namespace std::chrono_literals;

// Bytes the terminal delivers, then the pause before the next.
struct Part {
    std::string_view bytes;
    std::chrono::milliseconds pause = 0ms;
};

// What a terminal sends in the middle of a number being typed, from a slow link or another program's
// leftovers, and what the count line then holds.
struct TypedCase {
    const char* what;
    std::vector<Part> parts;
    std::string_view countLine;
};

TEST(KeysAndAnswers, StringsFromTheTerminalNeverBecomeKeysAndEscIsAlwaysEsc) {
    // clang-format off
    const TypedCase cases[] = {
        {"the start-up answers split by a pause", {{"1\x1b[6;16;8t\x1b[?62;", 300ms}, {"4;22c2"}}, "12"},
        {"the image answer split by a pause", {{"1\x1b_Gi=31;O", 300ms}, {"K\x1b", 300ms}, {"\\2"}}, "12"},
        {"a click in the oldest mouse mode", {{"1\x1b[M 552"}}, "12"},
        {"a click in the SGR mouse mode, split", {{"1\x1b[<0;5", 300ms}, {"5;5M\x1b[<0;55;5m2"}}, "12"},
        {"Esc and a quick digit: the line erased, the digit typed", {{"7\x1b" "5"}}, "5"},
    };
    // clang-format on
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.what);
        PtySession session;
        ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
        session.send("\r");
        ASSERT_TRUE(session.waitUntil("the count prompt", showsCountPrompt));
        for (const Part& part : c.parts) {
            session.send(part.bytes);
            std::this_thread::sleep_for(part.pause);
        }
        const CellPosition cursor{56 + static_cast<int>(c.countLine.size()), 11};
        EXPECT_TRUE(session.waitUntil("the count line and the cursor after it", [&](const VirtualScreen& screen) {
            return screen.text(56, 11, 6) == std::string(c.countLine) + std::string(6 - c.countLine.size(), ' ') &&
                   screen.cursor() == cursor;
        }));
        session.send("\x03");
        EXPECT_EQ(session.waitExit(), ExitStatus::exited(255));
    }
}

// An output stall brings the Esc that skips the first picture and the Enter that shows the second in
// one read: both are kept.
TEST(KeysAndAnswers, EscAndEnterInOneReadAreBothKept) {
    PtySession session;
    ASSERT_TRUE(typeToDrawPrompt(session, TracedGraphKeys));
    session.send("\x1b\r");
    EXPECT_TRUE(session.waitUntil("the picture of the tree", showsTracedPicture));
    session.send("\x03");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(255));
}

// How the first picture is shown follows what the terminal answers, not the variables it inherited; the
// terminal is not asked where symbols are chosen anyway.
TEST(KeysAndAnswers, PicturesFollowTheTerminalsAnswerOverItsVariables) {
    constexpr std::string_view KittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
    constexpr std::string_view KittyImage = "\x1b_Ga=T,f=100";
    struct Case {
        const char* what;
        std::vector<std::string> variables;
        std::string_view answer;  // the terminal's answer to the image query, beside the emulator's own
        bool asked;
        bool kittyImages;
    };
    const Case cases[] = {
        {"a window id inherited from another terminal", {"KITTY_WINDOW_ID=1"}, "", true, false},
        {"a terminal that answers OK", {}, "\x1b_Gi=31;OK\x1b\\", true, true},
        {"a terminal that refuses", {"KITTY_WINDOW_ID=1"}, "\x1b_Gi=31;EINVAL:no\x1b\\", true, false},
        {"under a multiplexer", {"TMUX=/tmp/tmux-1/default,1,0", "KITTY_WINDOW_ID=1"}, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtySession session({.variables = c.variables});
        ASSERT_TRUE(typeToDrawPrompt(session, std::string(c.answer) + std::string(TracedGraphKeys)));
        const std::string& start = session.output();
        EXPECT_EQ(start.find(KittyQuery) != std::string::npos, c.asked);
        if (c.asked) {
            // The image query first, the device attributes last as the end marker, all before the first clear.
            const auto image = start.find(KittyQuery), cell = start.find("\x1b[16t"), attributes = start.find("\x1b[c");
            EXPECT_TRUE(image < cell && cell < attributes && attributes < start.find("\x1b[2J"));
        }
        session.send("\r");
        if (c.kittyImages) {
            EXPECT_TRUE(session.waitUntil("a kitty image", [&](const VirtualScreen&) {
                return session.output().find(KittyImage) != std::string::npos;
            }));
        } else {
            EXPECT_TRUE(session.waitUntil("the picture in symbols", showsTracedPicture));
            EXPECT_EQ(session.output().find(KittyImage), std::string::npos);
        }
        session.send("\x03");
        EXPECT_EQ(session.waitExit(), ExitStatus::exited(255));
    }
}

}  // namespace
}  // namespace ostov::e2e
