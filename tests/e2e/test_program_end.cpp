#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/dialog_steps.h"
#include "e2e/expected_screen.h"
#include "e2e/pty_session.h"

namespace ostov::e2e {
namespace {

constexpr std::string_view TitleTop = " ╔════════════════════════════════════════════╗ ";
constexpr std::string_view TitleBottom = " ╚════════════════════════════════════════════╝ ";

// Ctrl+C, and piped keys that run out, stop the program as Ctrl+Break: "^C" at the cursor, then a line
// break inside the active window (at a menu's bottom row it scrolls the menu up), and exit code 255. The
// cursor is then left for the shell on the last row.
TEST(ProgramEnd, BreakWritesCaretCAtTheCursorAndEndsWith255) {
    struct Case {
        std::string_view what;
        Input input;
        std::string_view keys;
        bool atCountPrompt;  // else at the start menu
        CellPosition caretC;
    };
    const Case cases[] = {
        {"Ctrl+C at the start menu", Input::Terminal, "\x03", false, {24, 22}},
        {"Ctrl+C in a number being typed", Input::Terminal, "3\x03", true, {57, 11}},
        {"piped input that is empty", Input::Pipe, "", false, {24, 22}},
        {"standard input closed", Input::Closed, "", false, {24, 22}},
        {"piped input that ends at the vertex count", Input::Pipe, "\r", true, {56, 11}},
        {"piped input that ends in the middle of a number", Input::Pipe, "\r3", true, {57, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtySession session({.input = c.input});
        if (c.input == Input::Pipe) {
            session.send(c.keys);
            session.closeInput();
        } else if (c.input == Input::Terminal) {
            ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
            if (c.atCountPrompt) {
                session.send("\r");
                ASSERT_TRUE(session.waitUntil("the count prompt", showsCountPrompt));
            }
            session.send(c.keys);
        }
        EXPECT_EQ(session.waitExit(), ExitStatus::exited(255));
        const VirtualScreen& screen = session.screen();
        EXPECT_EQ(screen.text(c.caretC.column, c.caretC.row, 2), "^C") << screen.dump();
        EXPECT_EQ(screen.cursor(), CursorLeftForTheShell);
        if (c.atCountPrompt) {
            EXPECT_EQ(screen.text(16, 10, 48), TitleTop) << screen.dump();
        } else {
            EXPECT_EQ(screen.text(24, 19, 33), " ┌───────────┐    ┌────────────┐ ") << screen.dump();
            EXPECT_EQ(screen.text(16, 9, 48), TitleTop) << "the title box is outside the scrolled window";
        }
        EXPECT_EQ(session.modes(), session.modesBefore());
        EXPECT_TRUE(screen.cursorVisible());
    }
}

// The way out leaves the cursor where the shell's prompt covers no box: below the screen where the window has
// a row there, else on the last row; nothing is cleared or scrolled.
TEST(ProgramEnd, TheCursorIsLeftBelowTheScreenForTheShell) {
    struct Case {
        std::string_view what;
        int rows;
        int signal;  // 0: Esc at the start menu
        CellPosition cursor;
    };
    const Case cases[] = {
        {"Esc in an 80 x 25 window", 25, 0, {1, 25}},
        {"Esc in an 80 x 30 window", 30, 0, {1, 26}},
        {"SIGTERM in an 80 x 30 window", 30, SIGTERM, {1, 26}},
        {"SIGTERM in an 80 x 26 window", 26, SIGTERM, {1, 26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtySession session({.rows = c.rows});
        ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
        if (c.signal == 0) {
            session.send("\x1b");
        } else {
            session.signal(c.signal);
        }
        EXPECT_EQ(session.waitExit(), ExitStatus::exited(c.signal == 0 ? 0 : 128 + c.signal));
        const VirtualScreen& screen = session.screen();
        EXPECT_EQ(screen.cursor(), c.cursor);
        EXPECT_TRUE(titleScreen().textShown(screen)) << screen.dump();
        EXPECT_TRUE(screen.cursorVisible());
    }
}

// A signal that ends the program gives the terminal back as it was, with a picture shown removed, and
// leaves the text screen standing.
TEST(ProgramEnd, SignalsRestoreTheTerminalAndEndWithTheirCodes) {
    struct Signal {
        int number;
        int exitCode;
    };
    struct Place {
        std::string_view what;
        std::string keys;  // from the start menu
        std::function<bool(const VirtualScreen&)> shows;
        std::vector<TextAt> standing;  // the text screen that stays
    };
    const Place places[] = {
        {"at the start menu", "", showsStartScreen, {{{16, 9}, TitleTop}, {{16, 12}, TitleBottom}}},
        {"in a weight being typed",
         "\r3\r 2\r5",
         [](const VirtualScreen& screen) { return screen.text(50, 4, 1) == "5"; },
         {{{30, 4}, "Длина ребра {1,2} = 5"}}},
        {"while a picture is shown",
         std::string(TracedGraphKeys) + "\r",
         [](const VirtualScreen& screen) {
             return showsSymbolsPicture(screen, ColourMode::TrueColour, {"1", "2", "3"});
         },
         {}},
    };
    for (const Place& place : places) {
        for (Signal c : {Signal{SIGTERM, 143}, Signal{SIGHUP, 129}, Signal{SIGQUIT, 131}, Signal{SIGINT, 255}}) {
            SCOPED_TRACE(testing::Message() << strsignal(c.number) << " " << place.what);
            PtySession session;
            ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
            session.send(place.keys);
            ASSERT_TRUE(session.waitUntil(place.what, place.shows));
            ASSERT_NE(session.modes(), session.modesBefore()) << "the keyboard should be raw while a key is awaited";
            session.signal(c.number);
            EXPECT_EQ(session.waitExit(), ExitStatus::exited(c.exitCode));
            EXPECT_EQ(session.modes(), session.modesBefore());
            const VirtualScreen& screen = session.screen();
            EXPECT_TRUE(screen.cursorVisible());
            EXPECT_EQ(screen.penBackground(), CellColour{}) << "colours should be reset at the end";
            for (const TextAt& text : place.standing) {
                EXPECT_TRUE(showsText(screen, text)) << "\"" << text.text << "\" at " << text.at << "\n"
                                                     << screen.dump();
            }
            EXPECT_TRUE(showsNoPictureCell(screen, ColourMode::TrueColour)) << screen.dump();
        }
    }
}

// A signal that the program does not answer and whose default ends the process, a crash among them, gives the
// terminal back from the signal handler (its modes, the colours, the cursor, a picture removed), then the program
// dies of it, so that the exit status (and a core dump, where enabled) stays true. The signals are sent, not
// caused: no memory is really misused.
TEST(ProgramEnd, SignalsNotAnsweredRestoreTheTerminalAndKeepTheirStatus) {
    // No core files from these deaths.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    struct Case {
        int signal;
        bool atPicture = false;  // else at the start menu
    };
    std::vector<Case> cases;
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                             SIGXCPU, SIGSYS, SIGSTKFLT, SIGPWR, SIGIO, SIGTRAP, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX}) {
        cases.push_back({signal});
    }
    for (const int signal : {SIGSEGV, SIGUSR1, SIGRTMAX}) cases.push_back({signal, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << strsignal(c.signal) << (c.atPicture ? " while a picture is shown" : ""));
        PtySession session;
        if (c.atPicture) {
            ASSERT_TRUE(showTracedGraph(session));
        } else {
            ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
        }
        session.signal(c.signal);
        EXPECT_EQ(session.waitExit(), ExitStatus::signalled(c.signal));
        EXPECT_EQ(session.modes(), session.modesBefore());
        const VirtualScreen& screen = session.screen();
        EXPECT_TRUE(screen.cursorVisible());
        EXPECT_EQ(screen.penBackground(), CellColour{}) << "colours should be reset at the end";
        EXPECT_EQ(screen.penForeground(), CellColour{});
        if (c.atPicture) {
            EXPECT_TRUE(showsNoPictureCell(screen, ColourMode::TrueColour)) << screen.dump();
        } else {
            EXPECT_EQ(screen.text(16, 9, 48), TitleTop) << "the last screen stays";
        }
    }
}

// A terminal that has not yet answered the program's question when the run ends: the program gives the
// terminal back, then waits a moment for the late answer so that it does not land in the shell. A resize
// in that moment paints nothing: not one byte follows the hand-back, and the exit code is as usual. The
// resize must come while the program still runs; an attempt where it came too late is made again.
TEST(ProgramEnd, NothingFollowsTheHandBack) {
    constexpr std::string_view HandBack = "\x1b[0m\x1b[?25h";
    struct Case {
        std::string_view what;
        std::string_view keys;
        int exitCode;
    };
    for (const Case& c : {Case{"Esc", "\x1b", 0}, Case{"Ctrl+C", "\x03", 255}}) {
        SCOPED_TRACE(c.what);
        bool resizedInTime = false;
        for (int attempt = 1; attempt <= 5 && !resizedInTime; ++attempt) {
            PtySession session({.answersQueries = false});
            ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
            session.send(c.keys);
            ASSERT_TRUE(session.waitUntil("the terminal handed back",
                                          [&](const VirtualScreen&) { return session.output().ends_with(HandBack); }));
            const std::size_t handedBack = session.output().size();
            session.resize(100, 30);
            resizedInTime = session.running();
            EXPECT_EQ(session.waitExit(), ExitStatus::exited(c.exitCode));
            if (!resizedInTime) continue;
            EXPECT_EQ(session.output().size() - handedBack, 0U)
                << "bytes after the hand-back, beginning "
                << testing::PrintToString(session.output().substr(handedBack, 40));
            EXPECT_TRUE(session.screen().cursorVisible());
            EXPECT_EQ(session.screen().penBackground(), CellColour{});
            EXPECT_EQ(session.modes(), session.modesBefore());
        }
        EXPECT_TRUE(resizedInTime) << "the program had always ended before the resize";
    }
}

// With keys from a pipe and the screen to a pipe there is no terminal at all; the bytes written are the
// ones a terminal would get, so an emulator fed with them shows the program's last screen.
TEST(ProgramEnd, ScriptedRunWithoutTerminalWritesTheScreens) {
    struct Case {
        std::string_view what;
        std::string_view keys;
        ColourMode mode;
        ExpectedScreen last;
        int exitCode;
    };
    const Case cases[] = {
        {"Esc at the start menu", "\x1b", ColourMode::TrueColour, titleScreen(), 0},
        {"a whole pass, then Esc", "\r3\r 2\r5\r3\r7\r0\r3\r4\r0\r\r \r \x1b", ColourMode::Ansi, continueMenuScreen(),
         0},
        // Esc skips the first picture, Enter shows the second, Esc closes it, and Esc leaves at the continue
        // menu: in a pipe an Esc is never Alt with the key after it.
        {"Esc keys among the others", "\r2\ra2 1 0\r\x1b\r\x1b\x1b", ColourMode::TrueColour, continueMenuScreen(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PipedRun run = runPiped({}, c.keys, c.mode);
        EXPECT_EQ(run.status, ExitStatus::exited(c.exitCode));
        EXPECT_EQ(run.errors, "");
        VirtualScreen screen(80, 25);
        screen.feed(run.output);
        EXPECT_TRUE(c.last.shownBy(screen, c.mode));
    }
}

}  // namespace
}  // namespace ostov::e2e
