#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "ansi/escape_sequences.h"
#include "console/console.h"
#include "console/program_stop.h"
#include "files/write_all.h"
#include "graphics/graphics.h"
#include "images/string_cut.h"
#include "support/kitty_strings.h"
#include "support/recorded_display.h"
#include "support/scripted_keyboard.h"
#include "support/sgr_colours.h"
#include "terminal/handover.h"
#include "terminal/image_screen.h"
#include "terminal/terminal.h"

namespace ostov::terminal {

using ansi::ColourMode;
using images::PictureEnvironment;
using images::PictureMode;
namespace {

void check(int result, const char* what) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), what);
}

// How the screen's pipe takes the terminal's bytes.
enum class ScreenPipe : uint8_t {
    Roomy,  // room for a whole picture, so that the terminal never waits for the test
    Small,  // one page, for a test that fills it
    SmallBlocking,
};

// The terminal on two pipes: keys written by the test, bytes read back by it.
class PipedTerminal {
public:
    explicit PipedTerminal(std::optional<PictureMode> mode, ScreenPipe pipe = ScreenPipe::Roomy,
                           ansi::TextColours textColours = ansi::TextColours::Palette) {
        int keys[2];
        int screen[2];
        check(::pipe2(keys, O_CLOEXEC), "pipe2");
        check(::pipe2(screen, O_CLOEXEC | O_NONBLOCK), "pipe2");
        check(::fcntl(screen[1], F_SETPIPE_SZ, pipe == ScreenPipe::Roomy ? 1 << 20 : 4096), "F_SETPIPE_SZ");
        if (pipe == ScreenPipe::SmallBlocking) check(::fcntl(screen[1], F_SETFL, 0), "F_SETFL");
        keysIn_ = keys[1];
        screenOut_ = screen[0];
        TerminalSettings settings;
        settings.keyboardFd = keys[0];
        settings.screenFd = screen[1];
        settings.environment.term = "xterm-256color";
        settings.pictureMode = mode;
        settings.textColours = textColours;
        terminal_ = std::make_unique<Terminal>(std::move(settings));
        keyboardFd_ = keys[0];
        screenFd_ = screen[1];
    }
    ~PipedTerminal() {
        terminal_.reset();
        for (const int fd : {keysIn_, screenOut_, keyboardFd_, screenFd_}) ::close(fd);
    }

    Terminal& terminal() { return *terminal_; }
    int screenFd() const { return screenFd_; }
    void type(std::string_view keys) { check(static_cast<int>(::write(keysIn_, keys.data(), keys.size())), "write"); }
    int screenOut() const { return screenOut_; }
    void end() { terminal_.reset(); }

    // Everything written since the last call.
    std::string written() {
        std::string out;
        char buffer[65536];
        for (ssize_t got; (got = ::read(screenOut_, buffer, sizeof buffer)) > 0;) out.append(buffer, got);
        return out;
    }

private:
    std::unique_ptr<Terminal> terminal_;
    int keysIn_ = -1, screenOut_ = -1, keyboardFd_ = -1, screenFd_ = -1;
};

bool has(std::string_view bytes, std::string_view part) { return bytes.find(part) != std::string_view::npos; }

constexpr std::string_view KittyShow = "\x1b_Ga=T,f=100";
constexpr std::string_view KittyDelete = "\x1b_Ga=d,d=I";
constexpr std::string_view SixelStart = "\x1bP9;1q";
constexpr std::string_view ClearScreen = "\x1b[2J";

// A picture goes out at the next key wait, in the way chosen, and text frames wait while it is up; closing it
// removes it and sends the next text frame whole; a way out with a picture still up removes it too.
TEST(TerminalDisplay, ShowsEachWayAndLeavesNothingBehind) {
    struct Case {
        PictureMode mode;
        std::string_view shows;
        std::string_view removes;  // besides the clear
    };
    const Case cases[] = {
        {PictureMode::Kitty, KittyShow, KittyDelete},
        {PictureMode::Sixel, SixelStart, ""},
        {PictureMode::Iterm, "\x1b]1337;File=inline=1;", ""},
        {PictureMode::Symbols, "\xe2\xa0", ""},  // braille
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PipedTerminal piped(c.mode);
        Terminal& terminal = piped.terminal();
        Console console(terminal);
        const auto graphics = std::make_unique<graphics::Graphics>(console, terminal);
        console.writeText("text", 0);
        console.present();
        ASSERT_TRUE(has(piped.written(), "text"));

        int16_t driver = 0, mode = 0;
        graphics->initgraph(driver, mode, "");
        graphics->setbkcolor(3);
        graphics->line(10, 10, 600, 400);
        EXPECT_EQ(piped.written(), "") << "nothing before the key wait";
        console.present();
        const std::string shown = piped.written();
        EXPECT_TRUE(has(shown, c.shows));
        EXPECT_TRUE(has(shown, ClearScreen)) << "the text goes first";
        console.writeText(" more", 0);
        console.present();
        EXPECT_EQ(piped.written(), "") << "the same picture is not sent again, and text waits";

        graphics->closegraph();
        const std::string closed = piped.written();
        EXPECT_TRUE(has(closed, ClearScreen));
        if (!c.removes.empty()) {
            EXPECT_TRUE(has(closed, c.removes));
        }
        console.writeText("after", 0);
        console.present();
        EXPECT_TRUE(has(piped.written(), "after")) << "the text screen is back";

        // A stop while a picture is up: the terminal's end removes it.
        graphics->initgraph(driver, mode, "");
        console.present();
        piped.written();
        piped.end();
        const std::string last = piped.written();
        EXPECT_TRUE(has(last, ClearScreen));
        if (!c.removes.empty()) {
            EXPECT_TRUE(has(last, c.removes));
        }
    }
}

// Without colours (NO_COLOR): neither a text frame nor a symbols picture nor the hand-back sends a colour; a
// picture in pixels sends the very bytes it sends with colours, its black window too.
TEST(TerminalDisplay, WithoutColoursOnlyAPictureInPixelsHasColours) {
    using sgr_colours::colourSequences;
    const auto shownPicture = [](PictureMode way, ansi::TextColours textColours) {
        PipedTerminal piped(way, ScreenPipe::Roomy, textColours);
        Terminal& terminal = piped.terminal();
        Console console(terminal);
        const auto graphics = std::make_unique<graphics::Graphics>(console, terminal);
        console.setTextBackground(Colour::Blue);
        console.setTextColor(Colour::Yellow);
        console.writeText("text", 0);
        console.present();
        const std::string text = piped.written();
        int16_t driver = 0, mode = 0;
        graphics->initgraph(driver, mode, "");
        graphics->setbkcolor(3);
        graphics->setcolor(15);
        graphics->line(10, 10, 600, 400);
        graphics->outCaption(graphics::Caption::Place::Top, 40, 10, "caption");
        console.present();
        const std::string picture = piped.written();
        graphics->closegraph();
        console.present();
        piped.end();
        return std::pair{text, picture + piped.written()};
    };
    for (const PictureMode way : {PictureMode::Symbols, PictureMode::Kitty}) {
        SCOPED_TRACE(static_cast<int>(way));
        const auto [text, afterText] = shownPicture(way, ansi::TextColours::None);
        EXPECT_EQ(colourSequences(text), std::vector<std::string>{});
        EXPECT_TRUE(has(text, "\x1b[1;7mtext")) << ::testing::PrintToString(text);
        if (way == PictureMode::Symbols) {
            EXPECT_EQ(colourSequences(afterText), std::vector<std::string>{});
            EXPECT_TRUE(has(afterText, "caption"));
        } else {
            const std::string_view picture = std::string_view(afterText).substr(0, afterText.find(KittyDelete));
            const auto [colouredText, colouredPicture] = shownPicture(way, ansi::TextColours::Palette);
            EXPECT_EQ(picture, colouredPicture.substr(0, colouredPicture.find(KittyDelete)));
            EXPECT_NE(colourSequences(picture), std::vector<std::string>{}) << "the black window";
            EXPECT_EQ(colourSequences(afterText.substr(picture.size())), std::vector<std::string>{})
                << "after the picture";
        }
    }
}

// A stop that comes while a picture's bytes are made (a tenth of a second at the largest size) ends the run
// before they go out, in every view: a stop signal with its code, Ctrl+Break (SIGINT, or Ctrl+C typed) as a
// break. A resize does not stop it.
TEST(TerminalDisplay, AStopWhileAPictureIsMadeEndsTheRunBeforeItGoesOut) {
    struct Case {
        std::string_view what;
        int signal;  // 0: none
        std::string_view typed;
        std::optional<ExitCode> code;
    };
    const Case cases[] = {
        {"SIGTERM", SIGTERM, "", ExitCode::Terminated}, {"SIGHUP", SIGHUP, "", ExitCode::HangUp},
        {"SIGQUIT", SIGQUIT, "", ExitCode::Quit},       {"SIGINT", SIGINT, "", ExitCode::Break},
        {"Ctrl+C typed", 0, "\x03", ExitCode::Break},   {"a resize", SIGWINCH, "", std::nullopt},
    };
    const std::pair<PictureMode, std::string_view> views[] = {
        {PictureMode::Kitty, KittyShow},
        {PictureMode::Iterm, "\x1b]1337;File="},
        {PictureMode::Sixel, SixelStart},
        {PictureMode::Symbols, "\xe2\xa0"},
    };
    for (const auto& [view, shows] : views) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", view " + std::to_string(static_cast<int>(view)));
            PipedTerminal piped(view);
            Terminal& terminal = piped.terminal();
            Console console(terminal);
            const auto graphics = std::make_unique<graphics::Graphics>(console, terminal);
            int16_t driver = 0, mode = 0;
            graphics->initgraph(driver, mode, "");
            for (int16_t x = 0; x < 600; x += 20) graphics->line(x, 0, 600 - x, 479);
            piped.written();
            piped.type(c.typed);
            if (c.signal != 0) ::kill(::getpid(), c.signal);
            std::optional<ExitCode> code;
            try {
                console.present();
            } catch (const ProgramStop& stop) {
                code = stop.code();
            }
            EXPECT_EQ(code, c.code);
            EXPECT_EQ(has(piped.written(), shows), !c.code) << "the picture's bytes";
        }
    }
}

// With no way to show pictures, initgraph finds no display.
TEST(TerminalDisplay, NoneOpensNothing) {
    PipedTerminal piped(PictureMode::None);
    EXPECT_FALSE(piped.terminal().open());
}

// Keys on a pipe decide nothing about pictures: no questions are sent, and the picture is drawn with symbols.
TEST(TerminalDisplay, PipedKeysAskNothingAndGetSymbols) {
    PipedTerminal piped(std::nullopt);
    const std::string start = piped.written();
    EXPECT_FALSE(has(start, "\x1b[c")) << "no question to a pipe";
    EXPECT_TRUE(piped.terminal().open());
    Console console(piped.terminal());
    const auto graphics = std::make_unique<graphics::Graphics>(console, piped.terminal());
    int16_t driver = 0, mode = 0;
    graphics->initgraph(driver, mode, "");
    graphics->line(0, 0, 639, 479);
    console.present();
    const std::string shown = piped.written();
    EXPECT_TRUE(has(shown, "\xe2\xa0") || has(shown, "\xe2\xa1") || has(shown, "\xe2\xa2") || has(shown, "\xe2\xa3"))
        << "braille dots";
    EXPECT_FALSE(has(shown, "\x1bP"));
}

constexpr std::string_view HandBack = "\x1b[0m\x1b[?25h";

// Fills the pipe that fd writes to, whether fd blocks or not.
void fill(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    check(::fcntl(fd, F_SETFL, flags | O_NONBLOCK), "F_SETFL");
    const std::string filler(4096, 'x');
    while (::write(fd, filler.data(), filler.size()) > 0) {
    }
    check(::fcntl(fd, F_SETFL, flags), "F_SETFL");
}

// A terminal that reads slowly gets the whole hand-back; one that does not read at all holds the way out for
// a second, blocking or not, and no longer; its descriptor is left blocking as it was.
TEST(TerminalDisplay, TheHandBackWaitsForTheOutputASecondAtMost) {
    using namespace std::chrono;
    struct Case {
        std::string_view what;
        ScreenPipe pipe;
        bool drained;
    };
    const Case cases[] = {
        {"read slowly", ScreenPipe::Small, true},
        {"never read", ScreenPipe::Small, false},
        {"never read, blocking", ScreenPipe::SmallBlocking, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PipedTerminal piped(PictureMode::None, c.pipe);
        piped.written();
        fill(piped.screenFd());
        std::string read;
        std::thread reader;
        if (c.drained) {
            reader = std::thread([&] {
                std::this_thread::sleep_for(milliseconds(100));
                const auto until = steady_clock::now() + seconds(3);
                while (!read.ends_with(HandBack) && steady_clock::now() < until) {
                    char buffer[512];
                    const ssize_t got = ::read(piped.screenOut(), buffer, sizeof buffer);
                    if (got > 0) read.append(buffer, static_cast<std::size_t>(got));
                    std::this_thread::sleep_for(milliseconds(20));
                }
            });
        }
        const auto start = steady_clock::now();
        piped.end();
        const auto took = steady_clock::now() - start;
        if (c.drained) {
            reader.join();
            EXPECT_TRUE(read.ends_with(HandBack)) << ::testing::PrintToString(read.substr(read.size() - 20));
            EXPECT_LT(took, milliseconds(900));
        } else {
            EXPECT_GE(took, milliseconds(950));
            EXPECT_LT(took, milliseconds(1500));
            EXPECT_FALSE(has(piped.written(), "\x1b")) << "nothing of the hand-back went";
            EXPECT_EQ(::fcntl(piped.screenFd(), F_GETFL) & O_NONBLOCK, c.pipe == ScreenPipe::Small ? O_NONBLOCK : 0);
        }
    }
}

// A stop signal ends the run while the output takes nothing, blocking or not: the frame being written is given
// up, later frames are dropped, and the hand-back is tried for its second. A resize meanwhile waits its turn.
TEST(TerminalDisplay, AStopSignalEndsAWriteTheOutputDoesNotTake) {
    using namespace std::chrono;
    struct Case {
        std::string_view what;
        std::vector<int> signals;
        ExitCode code;
        ScreenPipe pipe = ScreenPipe::SmallBlocking;
    };
    const Case cases[] = {
        {"SIGTERM", {SIGTERM}, ExitCode::Terminated},
        {"SIGHUP", {SIGHUP}, ExitCode::HangUp},
        {"SIGQUIT", {SIGQUIT}, ExitCode::Quit},
        {"SIGINT, the Break key", {SIGINT}, ExitCode::Break},
        {"a resize, then SIGTERM", {SIGWINCH, SIGTERM}, ExitCode::Terminated},
        {"SIGTERM on a non-blocking output", {SIGTERM}, ExitCode::Terminated, ScreenPipe::Small},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PipedTerminal piped(PictureMode::None, c.pipe);
        piped.written();
        fill(piped.screenFd());
        // Should the write not give up, the test is not held for ever.
        std::atomic<bool> done = false;
        std::thread rescue([&] {
            const auto until = steady_clock::now() + seconds(10);
            while (!done && steady_clock::now() < until) std::this_thread::sleep_for(milliseconds(10));
            if (!done) piped.written();
        });
        Console console(piped.terminal());
        console.writeText("text", 0);
        bool stopped = false;
        std::optional<ExitCode> code;
        const auto start = steady_clock::now();
        for (const int signal : c.signals) ::kill(::getpid(), signal);
        try {
            console.present();
        } catch (const ProgramStop& stop) {
            code = stop.code();
            stopped = true;
        }
        EXPECT_TRUE(stopped);
        EXPECT_EQ(code, c.code);
        console.writeText(" more", 0);
        console.present();  // dropped: it would wait for ever
        piped.end();
        const auto took = steady_clock::now() - start;
        done = true;
        rescue.join();
        EXPECT_GE(took, milliseconds(950)) << "the hand-back waits its second";
        EXPECT_LT(took, milliseconds(1500));
    }
}

// The one write loop tells its watch each piece the output took, in order, so that the terminal knows where
// a stop cut its bytes: what the watch was told is what the reader got, whether the write went whole or a stop
// gave it up in the middle.
TEST(WriteLoop, TellsItsWatchWhatTheOutputTookAlsoWhenAStopGivesItUp) {
    struct Stop {};
    class Watch final : public files::WriteWatch {
    public:
        explicit Watch(int fd) : fd_(fd) {}
        int fd() const override { return fd_; }
        void readable() override { throw Stop{}; }
        void took(std::string_view bytes) override { taken += bytes; }
        std::string taken;

    private:
        int fd_;
    };
    std::string bytes;
    for (int i = 0; bytes.size() < 100000; ++i) bytes += std::to_string(i) + ' ';
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "a stop after 30000 bytes read" : "all read");
        int data[2], stop[2];
        check(::pipe2(data, O_CLOEXEC | O_NONBLOCK), "pipe2");
        check(::pipe2(stop, O_CLOEXEC), "pipe2");
        check(::fcntl(data[1], F_SETPIPE_SZ, 4096), "F_SETPIPE_SZ");
        std::string read;
        std::thread reader([&] {
            char buffer[1000];
            while (read.size() < (stopped ? 30000 : bytes.size())) {
                const ssize_t got = ::read(data[0], buffer, sizeof buffer);
                if (got > 0) read.append(buffer, static_cast<std::size_t>(got));
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            if (stopped) check(static_cast<int>(::write(stop[1], "x", 1)), "write");
        });
        Watch watch(stop[0]);
        bool gaveUp = false;
        try {
            EXPECT_EQ(files::writeEverything(data[1], bytes, std::nullopt, &watch), 0);
        } catch (const Stop&) {
            gaveUp = true;
        }
        reader.join();
        char buffer[4096];
        for (ssize_t got; (got = ::read(data[0], buffer, sizeof buffer)) > 0;) read.append(buffer, got);
        EXPECT_EQ(gaveUp, stopped);
        EXPECT_EQ(watch.taken.size(), read.size());
        EXPECT_TRUE(watch.taken == read) << "the pieces told are the bytes read, in order";
        EXPECT_EQ(read, stopped ? bytes.substr(0, read.size()) : bytes);
        EXPECT_EQ(read.size() < bytes.size(), stopped);
        for (const int fd : {data[0], data[1], stop[0], stop[1]}) ::close(fd);
    }
}

// A picture of many lines, whose kitty image takes several chunks.
struct LinesPicture {
    testing::ScriptedKeyboard keyboard;
    Console console{keyboard};
    testing::RecordedDisplay display;
    graphics::Graphics graphics{console, display};

    LinesPicture() {
        int16_t driver = 0, mode = 0;
        graphics.initgraph(driver, mode, "");
        graphics.setbkcolor(3);
        for (int16_t i = 0; i < 40; ++i) {
            graphics.setcolor(static_cast<uint8_t>(i % 15 + 1));
            graphics.line(static_cast<int16_t>(i * 16), 0, static_cast<int16_t>(639 - i * 7), 479);
            graphics.line(0, static_cast<int16_t>(i * 12), 639, static_cast<int16_t>(479 - i * 5));
        }
    }
    const graphics::Drawing& drawing() const { return *display.lastDrawing(); }
};

// A stop may cut a picture's bytes anywhere while the terminal takes no more. Whatever it took, the hand-back
// ends the string it cut, and a kitty transfer whose chunk said more were to come, before it removes the
// picture and gives the modes back: a terminal that reads strings as kitty does (only their terminator ends
// them) then reads the hand-back as commands and the shell's text after it as text. Every cut of a kitty
// picture of several chunks, a sixel picture and an inline file, the bytes taken one at a time, and as one
// write takes them.
TEST(TerminalDisplay, TheHandBackEndsAPictureCutAnywhere) {
    const LinesPicture picture;
    constexpr std::string_view Shell = "\r\n$ ";
    const std::string removedAndHandedBack = std::string(ansi::sequence::ResetClearHome) + std::string(HandBack);
    for (const PictureMode mode : {PictureMode::Kitty, PictureMode::Sixel, PictureMode::Iterm}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ImageScreen screen(ColourMode::TrueColour, {}, {}, mode);
        screen.show(picture.drawing());
        const std::string frame = screen.bytes({120, 40}, std::nullopt);
        const std::string removal = screen.removal();
        std::size_t chunks = 0;
        for (std::size_t at = 0; (at = frame.find("\x1b_G", at)) != std::string::npos; ++at) ++chunks;
        if (mode == PictureMode::Kitty) {
            ASSERT_GE(chunks, 3U) << "a picture of several chunks";
        }
        images::StringCut cut;
        testing::KittyStrings terminal;
        for (std::size_t taken = 0; taken <= frame.size(); ++taken) {
            const std::string last = lastBytes(cut, removal);
            testing::KittyStrings after = terminal;
            const std::string text = after.read(last + std::string(Shell));
            const bool readAsCommands = !after.insideString() && !after.transferOpen() &&
                                        text.ends_with(removedAndHandedBack + std::string(Shell)) &&
                                        (mode != PictureMode::Kitty || after.lastCommand() == "a=d,d=I,i=6017,q=2");
            if (!readAsCommands) {
                ADD_FAILURE() << "cut after " << taken << " of " << frame.size()
                              << " bytes: " << ::testing::PrintToString(frame.substr(taken < 40 ? 0 : taken - 40, 40))
                              << " then " << ::testing::PrintToString(last);
                break;
            }
            if (taken % 61 == 0) {
                images::StringCut inOneWrite;
                inOneWrite.took(std::string_view(frame).substr(0, taken));
                EXPECT_EQ(inOneWrite.ending(), cut.ending()) << "cut after " << taken;
            }
            if (taken < frame.size()) {
                const std::string_view next = std::string_view(frame).substr(taken, 1);
                cut.took(next);
                terminal.read(next);
            }
        }
        EXPECT_EQ(cut.ending(), "") << "nothing open once the whole picture went";
    }
}

}  // namespace
}  // namespace ostov::terminal
