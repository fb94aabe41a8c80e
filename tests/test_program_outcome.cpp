#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "console/console.h"
#include "driver/graph_keys.h"
#include "driver/program_outcome.h"
#include "driver/terminal_run.h"
#include "graphics/graphics.h"
#include "images/svg_image.h"
#include "support/screen_text.h"
#include "support/scripted_keyboard.h"

namespace ostov {
namespace {

// A keyboard whose first key wait throws whatever the case asks for.
class ThrowingDevice final : public Device, public graphics::Display {
public:
    explicit ThrowingDevice(std::exception_ptr error) : error_(std::move(error)) {}
    void present(const Screen&, ScreenPosition) override {}
    KeyEvent nextKey() override { std::rethrow_exception(error_); }
    bool open() override { return false; }
    void show(const graphics::Drawing&) override {}
    void close() override {}

private:
    std::exception_ptr error_;
};

// Whatever escapes the dialog becomes an exit code and at most one line for standard error.
TEST(ProgramOutcome, EveryExceptionBecomesAnExitCode) {
    struct Case {
        const char* what;
        std::exception_ptr error;
        ExitCode code;
        std::string message;
    };
    const Case cases[] = {
        {"a stop", std::make_exception_ptr(ProgramStop(ExitCode::Terminated)), ExitCode::Terminated, ""},
        {"a failed system call", std::make_exception_ptr(std::system_error(EIO, std::generic_category(), "read")),
         ExitCode::SystemError, "read: ошибка ввода-вывода"},
        {"a logic error", std::make_exception_ptr(std::logic_error("broken")), ExitCode::InternalError,
         "внутренняя ошибка: broken"},
        {"memory running out", std::make_exception_ptr(std::bad_alloc()), ExitCode::InternalError, "не хватает памяти"},
        {"not an exception at all", std::make_exception_ptr(42), ExitCode::InternalError, "внутренняя ошибка"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThrowingDevice device(c.error);
        Console console(device);
        const auto graphics = std::make_unique<graphics::Graphics>(console, device);
        const Outcome outcome = runToOutcome(console, *graphics, device);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.message, c.message);
    }
}

// What a terminal in memory went through, kept after it is handed back.
struct Seen {
    std::vector<std::string> steps;  // open, show, close, present, flush, hand back; in order
    Screen lastScreen{};
};

// The terminal of a run in memory: the scripted keys, then end (a stop or a
// failure) when they run out; flush throws flushFailure when there is one.
class MemoryTerminal final : public RunTerminal, private Device, private graphics::Display {
public:
    MemoryTerminal(std::string_view typed, std::exception_ptr end, std::exception_ptr flushFailure, Seen& seen)
        : keys_(typed), end_(std::move(end)), flushFailure_(std::move(flushFailure)), seen_(seen) {}
    ~MemoryTerminal() override { seen_.steps.push_back("hand back"); }

    Device& device() override { return *this; }
    graphics::Display& display() override { return *this; }
    void flush() override {
        seen_.steps.push_back("flush");
        if (flushFailure_) std::rethrow_exception(flushFailure_);
    }

private:
    void present(const Screen& screen, ScreenPosition) override {
        seen_.steps.push_back("present");
        seen_.lastScreen = screen;
    }
    KeyEvent nextKey() override {
        if (keys_.keysLeft() == 0 && end_) std::rethrow_exception(end_);
        return keys_.nextKey();
    }
    bool open() override {
        seen_.steps.push_back("open");
        return true;
    }
    void show(const graphics::Drawing&) override { seen_.steps.push_back("show"); }
    void close() override { seen_.steps.push_back("close"); }

    testing::ScriptedKeyboard keys_;
    std::exception_ptr end_;
    std::exception_ptr flushFailure_;
    Seen& seen_;
};

constexpr std::string_view TriangleKeys = "3\r 2\r5\r3\r7\r0\r3\r4\r0\r";

std::exception_ptr systemError(const char* what) {
    return std::make_exception_ptr(std::system_error(EIO, std::generic_category(), what));
}

// After the run, whatever ended it: the display closed, the last frame presented and flushed, the
// terminal handed back, all before the run returns; a failure to show the frame is the outcome
// unless the terminal had gone already.
TEST(RunInTerminal, TakesTheOneWayOutWhateverEndsTheRun) {
    struct Case {
        const char* what;
        std::string typed;
        std::exception_ptr end;  // null: the keys run out as Ctrl+Break does
        std::exception_ptr flushFailure;
        ExitCode code;
        std::string message;
        bool showsBreak;
    };
    const std::string picture = "\r" + std::string(TriangleKeys) + "\r";  // the graph's picture shown
    const Case cases[] = {
        {"Esc at the start menu", "\x1b", nullptr, nullptr, ExitCode::Normal, "", false},
        {"a break", "", nullptr, nullptr, ExitCode::Break, "", true},
        {"a break while a picture is shown", picture, nullptr, nullptr, ExitCode::Break, "", true},
        {"a failed flush after Esc", "\x1b", nullptr, systemError("write to the terminal"), ExitCode::SystemError,
         "write to the terminal: ошибка ввода-вывода", false},
        {"a failed flush after a break", "", nullptr, systemError("write to the terminal"), ExitCode::SystemError,
         "write to the terminal: ошибка ввода-вывода", true},
        {"a failed flush after a hang-up", "", std::make_exception_ptr(ProgramStop(ExitCode::HangUp)),
         systemError("write to the terminal"), ExitCode::HangUp, "", false},
        {"a failed flush after a failed read", "", systemError("read"), systemError("write to the terminal"),
         ExitCode::SystemError, "read: ошибка ввода-вывода", false},
        {"a failed flush after a terminating signal", picture,
         std::make_exception_ptr(ProgramStop(ExitCode::Terminated)), systemError("write to the terminal"),
         ExitCode::SystemError, "write to the terminal: ошибка ввода-вывода", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seen seen;
        const Outcome outcome =
            runInTerminal([&] { return std::make_unique<MemoryTerminal>(c.typed, c.end, c.flushFailure, seen); }, {});
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.message, c.message);
        ASSERT_GE(seen.steps.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(seen.steps.end() - 4, seen.steps.end()),
                  (std::vector<std::string>{"close", "present", "flush", "hand back"}));
        if (c.typed == picture) {
            EXPECT_NE(std::find(seen.steps.begin(), seen.steps.end(), "show"), seen.steps.end());
        }
        // What a break wrote is on the last frame.
        const std::vector<std::string> lines = testing::screenLines(seen.lastScreen);
        const bool showsBreak = std::any_of(
            lines.begin(), lines.end(), [](const std::string& line) { return line.find("^C") != std::string::npos; });
        EXPECT_EQ(showsBreak, c.showsBreak);
    }
}

TEST(RunInTerminal, ATerminalThatCannotBeTakenOverIsTheOutcome) {
    int takeOvers = 0;
    const Outcome outcome = runInTerminal(
        [&]() -> std::unique_ptr<RunTerminal> {
            ++takeOvers;
            throw std::system_error(ENOTTY, std::generic_category(), "tcgetattr");
        },
        {});
    EXPECT_EQ(takeOvers, 1);
    EXPECT_EQ(outcome.code, ExitCode::SystemError);
    EXPECT_EQ(outcome.message, "tcgetattr: Inappropriate ioctl for device");
}

// The command line's additions reach the passes: the graph typed ahead, the pass saved, the picture saved.
TEST(RunInTerminal, FeedsTheGraphsSavesThePassesAndThePictures) {
    struct Report final : ReportOutput {
        uint32_t lastPass() override { return 0; }
        std::string localTime() override { return "2024-09-02 08:30:00"; }
        void append(uint32_t, std::string_view record) override { records.emplace_back(record); }
        std::vector<std::string> records;
    } report;
    std::vector<uint8_t> savedBackgrounds;
    RunAdditions additions;
    additions.graphFiles.emplace_back().add({3, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}}});
    additions.report = &report;
    additions.savePicture = [&](const graphics::Drawing& picture) { savedBackgrounds.push_back(picture.background); };
    Seen seen;
    // The menu's Enter, the graph's picture and a key to close it, Esc for no tree picture, Esc at the menu.
    const Outcome outcome = runInTerminal(
        [&] { return std::make_unique<MemoryTerminal>("\r\r \x1b\x1b", nullptr, nullptr, seen); }, additions);
    EXPECT_EQ(outcome.code, ExitCode::Normal);
    ASSERT_EQ(report.records.size(), 1u);
    EXPECT_NE(report.records[0].find("3\n1 2 5\n1 3 7\n2 3 4\n# Ребро {2,3} имеет длину 4\n"), std::string::npos)
        << report.records[0];
    EXPECT_EQ(savedBackgrounds.size(), 1u);
}

// With --steps, each step is saved once its frame is out, never before it is shown; the steps that
// Esc skipped go once the tree is out, before it and as they were drawn.
TEST(RunInTerminal, EachStepIsSavedOnceShownAndTheSkippedOnesBeforeTheTree) {
    struct Saved {
        std::vector<std::string> steps;  // the terminal's steps, a save among them as "save N" (0: the tree)
        std::map<uint8_t, std::string> svgs;
        std::map<uint8_t, uint16_t> workingEdges;
    };
    const auto run = [](std::string_view typed) {
        Saved saved;
        Seen seen;
        RunAdditions additions;
        // A path of six vertices: five steps.
        additions.graphFiles.emplace_back().add({6, {{1, 2, 5}, {2, 3, 4}, {3, 4, 3}, {4, 5, 2}, {5, 6, 1}}});
        additions.pass.steps = true;
        additions.pass.weights = true;
        additions.savePicture = [&](const graphics::Drawing& drawing) {
            seen.steps.push_back("save " + std::to_string(drawing.growthStep));
            if (drawing.growthStep == 0) return;
            EXPECT_TRUE(saved.svgs.emplace(drawing.growthStep, images::encodeSvg(drawing)).second) << "saved twice";
            saved.workingEdges[drawing.growthStep] = drawing.working.edgeCount;
        };
        const Outcome outcome =
            runInTerminal([&] { return std::make_unique<MemoryTerminal>(typed, nullptr, nullptr, seen); }, additions);
        EXPECT_EQ(outcome.code, ExitCode::Normal);
        saved.steps = seen.steps;
        return saved;
    };
    const auto saves = [](const Saved& saved) {
        std::vector<std::string> saves;
        for (std::size_t i = 0; i < saved.steps.size(); ++i) {
            if (!saved.steps[i].starts_with("save")) continue;
            saves.push_back(saved.steps[i]);
            // What is saved is out on the terminal: a frame since the picture was shown.
            const auto shown = std::find(saved.steps.rbegin() + static_cast<std::ptrdiff_t>(saved.steps.size() - i),
                                         saved.steps.rend(), "show");
            const auto presented = std::find(saved.steps.rbegin() + static_cast<std::ptrdiff_t>(saved.steps.size() - i),
                                             saved.steps.rend(), "present");
            EXPECT_LT(presented, shown) << saved.steps[i] << " before its frame";
        }
        return saves;
    };
    // The menu's Enter, the graph's picture and a key to close it, Esc for the rest of the report, Enter
    // for the tree's picture at step 1; then a key for each step and the tree, or Esc at step 1; a key to
    // close the tree and Esc at the menu.
    const Saved walked = run("\r\r \x1b\r      \x1b");
    const Saved skipped = run("\r\r \x1b\r\x1b \x1b");
    EXPECT_EQ(saves(walked),
              (std::vector<std::string>{"save 0", "save 1", "save 2", "save 3", "save 4", "save 5", "save 0"}));
    EXPECT_EQ(saves(skipped), saves(walked));
    // Step 1 saved at its own frame, the rest only at the tree's.
    const auto frameOfSave = [](const Saved& saved, const std::string& save) {
        const auto at = std::find(saved.steps.begin(), saved.steps.end(), save);
        return std::count(saved.steps.begin(), at, "show");
    };
    EXPECT_LT(frameOfSave(skipped, "save 1"), frameOfSave(skipped, "save 2"));
    EXPECT_EQ(frameOfSave(skipped, "save 2"), frameOfSave(skipped, "save 5"));
    EXPECT_EQ(skipped.svgs, walked.svgs) << "a skipped step as it was drawn";
    EXPECT_EQ(skipped.workingEdges, walked.workingEdges);
}

// The terminal of a run in memory whose stop comes while the growth's steps
// are saved: breakPending gives it once `after` steps are, as the terminal's
// does for a signal or a Ctrl+C that came meanwhile, and a Ctrl+C is then
// the next key.
class StoppedWhileSaving final : public RunTerminal, private Device, private graphics::Display {
public:
    StoppedWhileSaving(std::string_view typed, const std::size_t& stepsSaved, std::size_t after,
                       std::optional<ExitCode> signal, Screen& lastScreen)
        : keys_(typed), stepsSaved_(stepsSaved), after_(after), signal_(signal), lastScreen_(lastScreen) {
        breakKey_.ctrlBreak();
    }

    Device& device() override { return *this; }
    graphics::Display& display() override { return *this; }
    void flush() override {}

private:
    void present(const Screen& screen, ScreenPosition) override { lastScreen_ = screen; }
    KeyEvent nextKey() override { return stepsSaved_ >= after_ && !signal_ ? breakKey_.nextKey() : keys_.nextKey(); }
    bool breakPending() override {
        if (stepsSaved_ < after_) return false;
        if (signal_) throw ProgramStop(*signal_);
        return true;
    }
    bool open() override { return true; }
    void show(const graphics::Drawing&) override {}
    void close() override {}

    testing::ScriptedKeyboard keys_;
    testing::ScriptedKeyboard breakKey_;
    const std::size_t& stepsSaved_;
    std::size_t after_;
    std::optional<ExitCode> signal_;
    Screen& lastScreen_;
};

// A stop that comes while the steps that Esc skipped are saved, once the tree is shown, ends the run
// there: the steps after it and the tree are not saved, and the run ends as at a key wait (Ctrl+Break
// writes "^C").
TEST(RunInTerminal, AStopWhileTheStepsAreSavedEndsTheRunBeforeTheRest) {
    struct Case {
        const char* what;
        std::optional<ExitCode> signal;  // none: Ctrl+Break
        ExitCode code;
    };
    const Case cases[] = {
        {"SIGTERM", ExitCode::Terminated, ExitCode::Terminated},
        {"SIGHUP", ExitCode::HangUp, ExitCode::HangUp},
        {"Ctrl+C", std::nullopt, ExitCode::Break},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t pictures = 0, steps = 0;
        RunAdditions additions;
        // A path of six vertices: five steps.
        additions.graphFiles.emplace_back().add({6, {{1, 2, 5}, {2, 3, 4}, {3, 4, 3}, {4, 5, 2}, {5, 6, 1}}});
        additions.pass.steps = true;
        additions.pass.weights = true;
        additions.savePicture = [&](const graphics::Drawing& drawing) {
            ++pictures;
            if (drawing.growthStep != 0) ++steps;
        };
        Screen last{};
        // The menu's Enter, the graph's picture and a key to close it, Esc for the rest of the report, Enter
        // for the tree's picture, step 1 saved as it is shown, and Esc: the tree, then steps 2 to 5; then a
        // key to close the tree, never reached.
        const Outcome outcome = runInTerminal(
            [&] { return std::make_unique<StoppedWhileSaving>("\r\r \x1b\r\x1b ", steps, 2, c.signal, last); },
            additions);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(steps, 2u) << "the steps saved";
        EXPECT_EQ(pictures, 3u) << "the graph's picture and two steps";
        const std::vector<std::string> lines = testing::screenLines(last);
        const bool showsBreak = std::any_of(
            lines.begin(), lines.end(), [](const std::string& line) { return line.find("^C") != std::string::npos; });
        EXPECT_EQ(showsBreak, !c.signal);
    }
}

}  // namespace
}  // namespace ostov
