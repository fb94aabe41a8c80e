#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "e2e/dialog_steps.h"
#include "e2e/expected_screen.h"
#include "e2e/pty_session.h"
#include "e2e/test_files.h"

namespace ostov::e2e {
namespace {

bool showsPicture(const VirtualScreen& screen) {
    return showsTracedPicture(screen) && screen.cursor() == CellPosition{1, 25};
}

bool showsTraceTotal(const VirtualScreen& screen) {
    return showsDrawPrompt(screen) && screen.text(24, 4, 20) == "Сумма длин ребер = 9";
}

// What the terminal is given back: the cursor shown, the colours the terminal's own, no picture cell left.
bool handedBack(const VirtualScreen& screen) {
    return screen.cursorVisible() && screen.penForeground() == CellColour{} && screen.penBackground() == CellColour{} &&
           showsNoPictureCell(screen, ColourMode::TrueColour);
}

// What a shell writes when its job stops and when `fg` brings it back.
constexpr std::string_view ShellWhileStopped = "\r\n[1]+  Stopped                 ostov\r\n$ fg\r\nostov\r\n";

// Stops the program as a shell's job control does, by SIGTSTP to its group (Ctrl+Z is a key of the raw
// keyboard, so this is `kill -TSTP %1`): the terminal must be as it was before the program. Then the shell
// writes over the screen, and `fg` sends SIGCONT: the program must paint the screen whole again.
void stopAndContinue(PtySession& session, std::string_view shownAgain,
                     const std::function<bool(const VirtualScreen&)>& shows, std::string_view stopKeys = "") {
    if (stopKeys.empty()) {
        session.signal(SIGTSTP);
    } else {
        session.send(stopKeys);
    }
    ASSERT_TRUE(session.waitStopped());
    ASSERT_TRUE(session.waitUntil("the terminal handed back", handedBack));
    EXPECT_EQ(session.modes(), session.modesBefore());

    session.othersWrite(ShellWhileStopped);
    session.signal(SIGCONT);
    ASSERT_TRUE(session.waitUntil(shownAgain, shows));
    EXPECT_NE(session.modes(), session.modesBefore()) << "the keyboard should be raw again";
}

// A stop in the middle of a weight and one while a picture is shown; the weight half typed is kept.
TEST(TerminalFaults, StopAndContinueGiveTheTerminalBackAndPaintItWhole) {
    PtySession session;
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    session.send("\r3\r 2\r5");
    ASSERT_TRUE(session.waitUntil("the weight 5 half typed", [](const VirtualScreen& screen) {
        return screen.text(30, 4, 21) == "Длина ребра {1,2} = 5" && screen.cursor() == CellPosition{51, 4};
    }));
    const ScreenShot weightHalfTyped(session.screen());
    ASSERT_NO_FATAL_FAILURE(stopAndContinue(session, "the screen as before the stop", weightHalfTyped));
    EXPECT_TRUE(session.screen().cursorVisible());

    session.send("\r3\r7\r0\r3\r4\r0\r");
    ASSERT_TRUE(session.waitUntil("the draw prompt of the graph", showsDrawPrompt));
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the picture of the graph", showsPicture));
    ASSERT_NO_FATAL_FAILURE(stopAndContinue(session, "the picture drawn again", showsPicture));
    EXPECT_FALSE(session.screen().cursorVisible());

    session.send(" ");
    ASSERT_TRUE(session.waitUntil("the report under the tree's draw prompt", showsTraceTotal));
    EXPECT_EQ(session.screen().text(24, 3, 25), "Ребро {2,1} имеет длину 5") << "the weight typed across the stop";
    session.send("\x1b\x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
    EXPECT_EQ(session.modes(), session.modesBefore());
}

// Ctrl+Z typed at the terminal stops the program as SIGTSTP does: at the start menu, where it is no key that
// starts a pass, and in a weight half typed, which is kept.
TEST(TerminalFaults, CtrlZStopsTheProgramAsTheShellsStopDoes) {
    PtySession session;
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    ASSERT_NO_FATAL_FAILURE(stopAndContinue(session, "the start menu again", showsStartScreen, "\x1a"));
    session.send("\r3\r 2\r5");
    ASSERT_TRUE(session.waitUntil("the weight 5 half typed", [](const VirtualScreen& screen) {
        return screen.text(30, 4, 21) == "Длина ребра {1,2} = 5" && screen.cursor() == CellPosition{51, 4};
    }));
    const ScreenShot weightHalfTyped(session.screen());
    ASSERT_NO_FATAL_FAILURE(stopAndContinue(session, "the screen as before the stop", weightHalfTyped, "\x1a"));
    session.send("\r3\r7\r0\r3\r4\r0\r\x1b");
    ASSERT_TRUE(session.waitUntil("the report under the tree's draw prompt", showsTraceTotal));
    EXPECT_EQ(session.screen().text(24, 3, 25), "Ребро {2,1} имеет длину 5") << "the weight typed across the stop";
    session.send("\x1b\x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
}

bool showsSizeNotice(const VirtualScreen& screen) {
    const std::string notice = "Увеличьте окно терминала до 80 x 25 (сейчас " + std::to_string(screen.columns()) +
                               " x " + std::to_string(screen.rows()) + ")";
    return screen.text(1, 1, 52) == notice;
}

// The entry window with vertex 1's first neighbour taken, waiting for the next.
ExpectedScreen firstNeighbourTaken() {
    ExpectedScreen screen;
    screen.window(16, 1, 63, 25, 14, 1)
        .lines(16, 1,
               {
                   " ┌────────────────────────────────────────────┐",
                   " │  Вводите вершины смежные   1-ой вершине :  │",
                   " ├────────┬───────────────────────────────────┤",
                   " │  2     │   Длина ребра {1,2} = 5           │",
                   " │        │                                   │",
               });
    return screen;
}

// The terminal made smaller than 80 x 25 at the count box: the notice is all it shows, yet every key
// typed meanwhile counts (the count, the key after the instructions, a neighbour and its weight), and
// the screen is back whole at 80 x 25.
TEST(TerminalFaults, KeysTypedWhileTheTerminalIsTooSmallAreKept) {
    PtySession session;
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the count box", showsCountPrompt));
    session.resize(70, 20);
    ASSERT_TRUE(session.waitUntil("the notice", showsSizeNotice));
    session.send("3\r 2\r5\r");
    session.resize(80, 25);
    const ExpectedScreen entry = firstNeighbourTaken();
    ASSERT_TRUE(session.waitUntil("the entry window whole", [&](const VirtualScreen& screen) {
        return entry.textShown(screen) && screen.cursor() == CellPosition{20, 5};
    }));
    EXPECT_TRUE(entry.shownBy(session.screen(), ColourMode::TrueColour));

    session.send("3\r7\r0\r3\r4\r0\r\x1b");
    ASSERT_TRUE(session.waitUntil("the report under the tree's draw prompt", showsTraceTotal));
    session.send("\x1b\x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
}

// The cells of the window outside the 80 x 25 screen with a background other than the terminal's own.
int colouredOutside(const VirtualScreen& screen) {
    int coloured = 0;
    for (int row = 1; row <= screen.rows(); ++row) {
        for (int column = row <= 25 ? 81 : 1; column <= screen.columns(); ++column) {
            coloured += screen.background(column, row) != CellColour{};
        }
    }
    return coloured;
}

// A window grown while the blue entry window waits for a number (a terminal that erases in the current
// colours fills what comes in with them): the screen is drawn again, and every cell outside it has the
// terminal's own background again.
TEST(TerminalFaults, CellsOutsideTheScreenGetTheTerminalsBackgroundAfterAResize) {
    PtySession session;
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    session.send("\r3\r 2\r");
    ASSERT_TRUE(session.waitUntil("the weight awaited", [](const VirtualScreen& screen) {
        return screen.text(30, 4, 19) == "Длина ребра {1,2} =";
    }));
    const std::size_t before = session.output().size();
    session.resize(100, 32);
    ASSERT_TRUE(session.waitUntil("the screen drawn again, nothing coloured outside it",
                                  [&](const VirtualScreen& screen) {
                                      return session.output().find("Длина ребра {1,2} =", before) !=
                                                 std::string::npos &&
                                             screen.cursor() == CellPosition{50, 4} && colouredOutside(screen) == 0;
                                  }))
        << colouredOutside(session.screen()) << " cells coloured outside";
    session.send("\x03");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(255));
}

// In a window wider and taller than the screen, the cells outside it keep the terminal's own background all
// the way and on the way out: "^C" and its line break scroll the window it stands in, and a terminal that
// erases in the current colours would fill the row scrolled in with them out to its right edge.
TEST(TerminalFaults, NothingOutsideTheScreenGetsColourOnTheWayOut) {
    struct Case {
        std::string_view what;
        std::string keys;  // from the start menu
        std::function<bool(const VirtualScreen&)> shows;
        std::string_view stop;
        ExitStatus status;
    };
    const auto weightTyped = [](const VirtualScreen& screen) { return screen.text(50, 4, 1) == "5"; };
    const Case cases[] = {
        {"Ctrl+C at the start menu", "", showsStartScreen, "\x03", ExitStatus::exited(255)},
        {"Ctrl+C at the count prompt", "\r", showsCountPrompt, "\x03", ExitStatus::exited(255)},
        {"Ctrl+C in a weight being typed", "\r3\r 2\r5", weightTyped, "\x03", ExitStatus::exited(255)},
        {"Ctrl+C at the tree's draw prompt", std::string(TracedGraphKeys) + "\x1b", showsTraceTotal, "\x03",
         ExitStatus::exited(255)},
        {"Esc at the start menu", "", showsStartScreen, "\x1b", ExitStatus::exited(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtySession session({.columns = 100, .rows = 30});
        ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
        session.send(c.keys);
        ASSERT_TRUE(session.waitUntil(c.what, c.shows));
        EXPECT_EQ(colouredOutside(session.screen()), 0) << "before the way out\n" << session.screen().dump();
        session.send(c.stop);
        EXPECT_EQ(session.waitExit(), c.status);
        EXPECT_EQ(colouredOutside(session.screen()), 0) << "after the way out\n" << session.screen().dump();
    }
}

// A picture shown while the window grows to 120 x 40 is drawn again on the 104 x 39 cells that the
// symbols take there, and again on 64 x 24 once it shrinks.
TEST(TerminalFaults, APictureIsDrawnAgainAtTheNewSize) {
    PtySession session;
    ASSERT_TRUE(showTracedGraph(session, showsPicture));

    session.resize(120, 40);
    ASSERT_TRUE(session.waitUntil("the picture on 104 x 39 cells", [](const VirtualScreen& screen) {
        return showsSymbolsPicture(screen, ColourMode::TrueColour, {"1", "2", "3"}, {104, 39}) &&
               screen.cursor() == CellPosition{1, 40};
    }));
    session.resize(80, 25);
    ASSERT_TRUE(session.waitUntil("the picture on 64 x 24 cells", showsPicture));

    session.send(" ");
    ASSERT_TRUE(session.waitUntil("the report under the tree's draw prompt", showsTraceTotal));
    session.send("\x1b\x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
}

// A window too small for a picture (under 64 x 48 pixels, or 16 x 6 cells of symbols) shows a notice instead, in
// every way of showing pictures, whether it is small when the picture comes or is made small while it is shown;
// the picture comes back when the window grows again.
TEST(TerminalFaults, AWindowTooSmallForThePictureShowsANoticeUntilItGrows) {
    struct Way {
        std::string_view mode;
        std::string_view shows;  // what the picture's bytes hold
    };
    const Way ways[] = {
        {"kitty", "\x1b_Ga=T"},
        {"iterm", "\x1b]1337;File="},
        {"sixel", "\x1bP9;1q"},
        {"symbols", "\xe2\xa0"},
    };
    const auto notice = [](int rows) {
        return "Увеличьте окно терминала: рисунку мало места (сейчас 80 x " + std::to_string(rows) + ")";
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.mode);
        PtySession session({.arguments = {"--graphics", std::string(way.mode)}});
        ASSERT_TRUE(typeToDrawPrompt(session, TracedGraphKeys));
        std::size_t seen = session.output().size();
        const auto pictureAgain = [&](std::string_view what) {
            const bool shown = session.waitUntil(what, [&](const VirtualScreen&) {
                return session.output().find(way.shows, seen) != std::string::npos;
            });
            seen = session.output().size();
            return shown;
        };
        const auto showsNotice = [&](int rows) {
            return session.waitUntil(
                "the notice", [&](const VirtualScreen& screen) { return screen.text(1, 1, 60) == notice(rows); });
        };
        session.send("\r");
        ASSERT_TRUE(pictureAgain("the graph's picture"));
        session.resize(80, 3);
        ASSERT_TRUE(showsNotice(3));
        session.resize(80, 25);
        ASSERT_TRUE(pictureAgain("the graph's picture again"));

        session.send(" ");
        ASSERT_TRUE(session.waitUntil("the tree's draw prompt", showsDrawPrompt));
        session.resize(80, 1);
        session.send("\r");
        ASSERT_TRUE(showsNotice(1));
        EXPECT_EQ(session.output().find(way.shows, seen), std::string::npos) << "no picture in one row";
        session.resize(80, 25);
        ASSERT_TRUE(pictureAgain("the tree's picture"));
        session.send(" \x1b");
        EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
    }
}

// The terminal window closes: reads of the terminal fail, and the session's leader passes SIGHUP and
// SIGCONT on as a shell does, in any order against the failed read. The exit code is 129 every time:
// never a death by a late SIGHUP, nor 71 for a terminal that fails the writes and mode changes of a
// program woken by SIGCONT. The rounds give the races their chances.
TEST(TerminalFaults, HangUpEndsWith129EveryTime) {
    struct Place {
        std::string_view what;
        std::string keys;  // from the start menu
        std::function<bool(const VirtualScreen&)> shows;
        bool stopped = false;
    };
    const auto countTyped = [](const VirtualScreen& screen) { return showsText(screen, {{56, 11}, "4"}); };
    const Place places[] = {
        {"at the start menu", "", showsStartScreen},
        {"in a number being typed", "\r4", countTyped},
        {"while a picture is shown", std::string(TracedGraphKeys) + "\r", showsPicture},
        {"while stopped", "\r4", countTyped, true},
    };
    constexpr int Rounds = 10;
    for (int round = 1; round <= Rounds; ++round) {
        for (const Place& place : places) {
            SCOPED_TRACE(testing::Message() << place.what << ", round " << round);
            PtySession session;
            ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
            session.send(place.keys);
            ASSERT_TRUE(session.waitUntil(place.what, place.shows));
            if (place.stopped) {
                session.signal(SIGTSTP);
                ASSERT_TRUE(session.waitStopped());
            }
            session.hangUp();
            EXPECT_EQ(session.waitExit(), ExitStatus::exited(129));
        }
    }
}

// The program's screen is a pipe whose reader goes away (as `ostov | head` does): the next write fails
// with EPIPE, and the program ends with 71 and says why on standard error, here the terminal. So also
// when that write is the last frame, the one after a stop.
TEST(TerminalFaults, ClosedOutputEndsWith71AndItsMessage) {
    struct Case {
        std::string_view what;
        std::string_view keys;
    };
    for (const Case& c :
         {Case{"a key that changes the screen", "\r"}, Case{"Ctrl+C, whose stop writes the last frame", "\x03"}}) {
        SCOPED_TRACE(c.what);
        PtySession session({.output = Output::Pipe});
        ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
        session.closeOutput();
        session.send(c.keys);
        EXPECT_EQ(session.waitExit(), ExitStatus::exited(71));
        EXPECT_EQ(session.output(), "ostov: запись в стандартный вывод: канал закрыт\r\n");
        EXPECT_EQ(session.modes(), session.modesBefore());
    }
}

// The complete graph on n vertices, as a graph file.
std::string completeGraph(int n) {
    std::string text = std::to_string(n) + "\n";
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            text += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(i * j % 1000) + "\n";
        }
    }
    return text;
}

// The program's screen is a pipe that is no longer read (as `ostov | sleep 30`, or a stalled link): a picture
// waits for room that never comes, yet each stop signal ends the program with its exit code, the terminal's
// modes given back, within the hand-back's second.
TEST(TerminalFaults, AStopSignalEndsTheProgramWhileItsOutputIsNotRead) {
    using namespace std::chrono;
    struct Signal {
        int number;
        int exitCode;
    };
    constexpr int PipeSize = 8192;  // two pages: one filled by others, one that the picture fills
    const TemporaryDirectory directory;
    // Its picture in symbols is larger than a page.
    const std::string graph = directory.file("k12.txt", completeGraph(12));
    for (const Signal c : {Signal{SIGTERM, 143}, Signal{SIGHUP, 129}, Signal{SIGQUIT, 131}, Signal{SIGINT, 255}}) {
        SCOPED_TRACE(strsignal(c.number));
        PtySession session({.arguments = {"--graph", graph, "--graphics", "symbols"},
                            .output = Output::Pipe,
                            .outputPipeSize = PipeSize});
        ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
        session.send("\r");
        ASSERT_TRUE(session.waitUntil("the draw prompt", showsDrawPrompt));
        session.stallOutput(PipeSize / 2);
        session.send("\r");  // the picture, of which a page fits
        const auto patience = Clock::now() + PatienceLimit;
        while (session.outputUnread() < PipeSize && Clock::now() < patience) std::this_thread::sleep_for(1ms);
        ASSERT_EQ(session.outputUnread(), PipeSize) << "the program should be waiting to write";

        const auto start = Clock::now();
        session.signal(c.number);
        EXPECT_EQ(session.waitExit(10s), ExitStatus::exited(c.exitCode));
        const auto took = duration_cast<milliseconds>(Clock::now() - start);
        std::cout << "    " << strsignal(c.number) << ": ended " << took.count() << " ms after the signal\n";
        EXPECT_LT(took, 3s);
        EXPECT_EQ(session.modes(), session.modesBefore());
        EXPECT_EQ(session.output(), "") << "nothing on standard error";
    }
}

// A stop signal while the terminal takes nothing (stopped, or not reading) cuts the picture being sent in the
// middle of its string. Once the terminal reads again, the hand-back ends that string (for kitty, with the last
// chunk of the transfer), removes the picture and gives the modes back, so that what the shell writes after it
// shows: read as kitty reads strings, which only their terminator ends. Every stop signal, and each way of
// showing pictures.
TEST(TerminalFaults, AStopThatCutsAPictureLeavesTheTerminalUsable) {
    using namespace std::chrono;
    struct Case {
        std::string_view mode;
        int signal;
        int exitCode;
        std::string_view cutEnded;  // what follows the cut
    };
    constexpr std::string_view KittyEnded = "\x1b\\\x1b_Gq=2,m=0;\x1b\\\x1b_Ga=d,d=I,i=6017,q=2\x1b\\\x1b[0m\x1b[2J";
    constexpr std::string_view StringEnded = "\x1b\\\x1b[0m\x1b[2J";
    const Case cases[] = {
        {"kitty", SIGTERM, 143, KittyEnded}, {"kitty", SIGHUP, 129, KittyEnded},   {"kitty", SIGQUIT, 131, KittyEnded},
        {"kitty", SIGINT, 255, KittyEnded},  {"sixel", SIGTERM, 143, StringEnded}, {"iterm", SIGTERM, 143, StringEnded},
    };
    constexpr int PipeSize = 16384;  // two pages filled by others, two that the picture fills
    const TemporaryDirectory directory;
    const std::string graph = directory.file("k60.txt", completeGraph(60));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << ", " << strsignal(c.signal));
        PtySession session({.arguments = {"--graph", graph, "--graphics", std::string(c.mode)},
                            .output = Output::Pipe,
                            .outputPipeSize = PipeSize});
        ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
        session.send("\r");
        ASSERT_TRUE(session.waitUntil("the draw prompt", showsDrawPrompt));
        session.stallOutput(PipeSize / 2);
        session.send("\r");
        const auto patience = Clock::now() + PatienceLimit;
        while (session.outputUnread() < PipeSize && Clock::now() < patience) std::this_thread::sleep_for(1ms);
        ASSERT_EQ(session.outputUnread(), PipeSize) << "the program should be waiting to write";

        session.signal(c.signal);
        // The stop is taken before the terminal reads again, within the hand-back's second.
        std::this_thread::sleep_for(200ms);
        session.resumeOutput();
        EXPECT_EQ(session.waitExit(10s), ExitStatus::exited(c.exitCode));
        EXPECT_NE(session.pipedOutput().find(c.cutEnded), std::string::npos) << "the picture should have been cut";
        const VirtualScreen& screen = session.screen();
        EXPECT_FALSE(screen.stringOpen());
        EXPECT_FALSE(screen.imageTransferOpen());
        if (c.mode == "kitty") {
            EXPECT_EQ(screen.lastImageCommand(), "a=d,d=I,i=6017,q=2") << "the picture removed";
        }
        EXPECT_TRUE(handedBack(screen)) << screen.dump();
        EXPECT_EQ(session.modes(), session.modesBefore());
        session.othersWrite("$ echo ok\r\nok\r\n$ ");
        EXPECT_EQ(screen.text(1, screen.cursor().row - 1, 2), "ok") << screen.dump();
    }
}

// A graph typed from a file is drawn as keys typed ahead are: the frames its keys would change at once are
// held back, so that the screen goes out about once, not once a key (183 KB for the complete graph on 60).
TEST(TerminalFaults, AGraphFromAFileIsNotDrawnKeyByKey) {
    const TemporaryDirectory directory;
    const std::string graph = directory.file("k60.txt", completeGraph(60));
    PtySession session({.arguments = {"--graph", graph}});
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    const std::size_t before = session.output().size();
    const auto start = Clock::now();
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the draw prompt", showsDrawPrompt));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    const std::size_t written = session.output().size() - before;
    std::cout << "    from the start menu to the draw prompt: " << written << " bytes, " << took.count() << " ms\n";
    EXPECT_LT(written, 4000u);
    session.send("\x1b\x1b\x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
}

}  // namespace
}  // namespace ostov::e2e
