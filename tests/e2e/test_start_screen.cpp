/*
 * Checks what a user sees before typing anything: the title with the start menu, or a notice when
 * the window is too small for them. The first test starts a new session for each colour mode and
 * compares the screen before and after Esc. The second keeps one session through a series of
 * resizes, so each size also tests the change from the screen left by the size before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e/expected_screen.h"
#include "e2e/pty_session.h"

namespace ostov::e2e {
namespace {

// The start screen as the terminal shows it in each colour mode; Esc is a normal end that leaves it standing.
TEST(StartScreen, ShowsTitleInBothColourModesAndEscLeavesIt) {
    const ExpectedScreen title = titleScreen();
    for (ColourMode mode : {ColourMode::TrueColour, ColourMode::Ansi}) {
        SCOPED_TRACE(testing::Message() << mode);
        PtySession session({.colours = mode});
        ASSERT_TRUE(session.waitUntil("the title box and the start menu", showsStartScreen));
        EXPECT_TRUE(title.shownBy(session.screen(), mode));
        // Without this check, the comparison of the modes after the exit would also pass for a
        // program that never touched them.
        EXPECT_NE(session.modes(), session.modesBefore()) << "the keyboard should be raw while a menu waits";

        session.send("\x1b");
        EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
        EXPECT_TRUE(title.shownBy(session.screen(), mode));
        EXPECT_EQ(session.screen().cursor(), CursorLeftForTheShell);
        EXPECT_TRUE(session.screen().cursorVisible());
        EXPECT_EQ(session.screen().penForeground(), CellColour{}) << "colours should be reset at the end";
        EXPECT_EQ(session.screen().penBackground(), CellColour{});
        EXPECT_EQ(session.modes(), session.modesBefore());
    }
}

// A terminal too small for 80 x 25 gets a notice with its size; the screen returns whole once it fits.
TEST(StartScreen, SmallTerminalShowsNoticeUntilResizedToFit) {
    // Builds a check for one window size. The notice must fill the first 52 cells of row 1, and
    // everything else must be blank. The 52 holds for sizes of two digits each, such as 70 x 20,
    // where columns 53 to 70 are the 18 left over; a size of 100 would make the notice longer and
    // the check fail.
    const auto showsOnlyNotice = [](int columns, int rows) {
        const std::string notice = "Увеличьте окно терминала до 80 x 25 (сейчас " + std::to_string(columns) + " x " +
                                   std::to_string(rows) + ")";
        // The notice is captured by value because the returned check outlives this call.
        return [notice](const VirtualScreen& screen) {
            if (screen.text(1, 1, 52) != notice ||
                screen.text(53, 1, screen.columns() - 52).find_first_not_of(' ') != std::string::npos) {
                return false;
            }
            for (int row = 2; row <= screen.rows(); ++row) {
                if (screen.rowText(row).find_first_not_of(' ') != std::string::npos) return false;
            }
            return true;
        };
    };
    // Looks for leftovers outside the title's area, which the comparison with the expected screen
    // need not cover. At 100 x 30 that is columns 81 to 100 beside the title and the whole of each
    // row below it; at 80 columns the part beside it is 0 cells wide.
    const auto showsTitleAlone = [](const VirtualScreen& screen) {
        if (!showsStartScreen(screen)) return false;
        for (int row = 1; row <= screen.rows(); ++row) {
            const std::string beyond =
                row <= ExpectedScreen::Rows ? screen.text(81, row, screen.columns() - 80) : screen.rowText(row);
            if (beyond.find_first_not_of(' ') != std::string::npos) return false;
        }
        return true;
    };

    PtySession session({.columns = 70, .rows = 20});
    ASSERT_TRUE(session.waitUntil("the notice for 70 x 20", showsOnlyNotice(70, 20)));

    struct Size {
        int columns;
        int rows;
    };
    // The first size fits exactly, the next two miss by one column and by one row, and the last
    // has room to spare. Going from 79 x 25 to 80 x 24 also requires the numbers in a notice
    // already shown to be updated.
    for (Size size : {Size{80, 25}, Size{79, 25}, Size{80, 24}, Size{100, 30}}) {
        SCOPED_TRACE(testing::Message() << "resized to " << size.columns << " x " << size.rows);
        session.resize(size.columns, size.rows);
        if (size.columns >= 80 && size.rows >= 25) {
            ASSERT_TRUE(session.waitUntil("the start screen alone", showsTitleAlone));
            EXPECT_TRUE(titleScreen().shownBy(session.screen(), ColourMode::TrueColour));
        } else {
            ASSERT_TRUE(session.waitUntil("the notice", showsOnlyNotice(size.columns, size.rows)));
        }
    }
    session.send("\x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
}

}  // namespace
}  // namespace ostov::e2e
