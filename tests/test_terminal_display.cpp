#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "console/console.h"
#include "console/program_stop.h"
#include "graphics/graphics.h"
#include "support/sgr_colours.h"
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
        EXPECT_TRUE(has(text, "\x1b[1;7mtext")) << testing::PrintToString(text);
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
            EXPECT_TRUE(read.ends_with(HandBack)) << testing::PrintToString(read.substr(read.size() - 20));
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

}  // namespace
}  // namespace ostov::terminal
