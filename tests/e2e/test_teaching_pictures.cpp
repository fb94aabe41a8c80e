#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/dialog_steps.h"
#include "e2e/expected_screen.h"
#include "e2e/pty_session.h"
#include "e2e/test_files.h"
#include "support/traced_weight_labels.h"

namespace ostov::e2e {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t DarkGrey = 0x555555;

// A region as rows of palette digits: '.' the cyan background, 4 red, 8 dark grey, F white.
std::string mapOf(const Image& image, int left, int top, int width, int height) {
    std::string rows;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const uint32_t colour = image.at(x, y);
            rows += colour == rgb::Cyan    ? '.'
                    : colour == rgb::Red   ? '4'
                    : colour == DarkGrey   ? '8'
                    : colour == rgb::White ? 'F'
                                           : '?';
        }
        rows += '\n';
    }
    return rows;
}

// A weight in the symbols picture: its digit in the line's colour on the background.
bool showsWeight(const VirtualScreen& screen, int column, int row, std::string_view digit, uint8_t colour) {
    return screen.text(column, row, 1) == digit &&
           screen.foreground(column, row) == terminalColour(colour, ColourMode::TrueColour) &&
           screen.background(column, row) == terminalColour(3, ColourMode::TrueColour);
}

// The traced pass ({1,2} weighs 5, {1,3} 7, {2,3} 4; the tree is {2,3}, {1,2}) with both aids: on the
// screen and in the files, the graph with its weights, then the tree in red, twice as wide, over the left-out
// {1,3} in dark grey and dashed.
TEST(TeachingPictures, TracedPassShowsAndSavesTheWeightsAndTheTreeOverItsGraph) {
    TemporaryDirectory directory;
    PtySession session({.arguments = {"--weights", "--overlay", "--save-pictures", directory.path().string()}});
    ASSERT_TRUE(showTracedGraph(session));
    // At the lines' middles in the 64 x 24 cells: {1,2} at 40,17, {1,3} at 40,8, {2,3} at 17,12.
    const VirtualScreen& screen = session.screen();
    EXPECT_TRUE(showsWeight(screen, 40, 17, "5", 4)) << screen.dump();
    EXPECT_TRUE(showsWeight(screen, 40, 8, "7", 4)) << screen.dump();
    EXPECT_TRUE(showsWeight(screen, 17, 12, "4", 4)) << screen.dump();
    session.send(" ");
    ASSERT_TRUE(session.waitUntil("the second draw prompt", showsDrawPrompt));
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("the picture of the tree", showsTracedPicture));
    EXPECT_TRUE(showsWeight(screen, 40, 17, "5", 4)) << screen.dump();
    EXPECT_TRUE(showsWeight(screen, 40, 8, "7", 8)) << screen.dump();
    EXPECT_TRUE(showsWeight(screen, 17, 12, "4", 4)) << screen.dump();
    session.send(" \x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));

    const auto graph = readPng(directory.path() / "picture-1.png");
    const auto tree = readPng(directory.path() / "picture-2.png");
    ASSERT_TRUE(graph && tree);
    ASSERT_EQ(tree->width, 640u);
    ASSERT_EQ(tree->height, 480u);
    EXPECT_EQ(mapOf(*graph, 388, 327, 16, 13), traced_labels::FiveOnLineOneTwo);
    EXPECT_EQ(mapOf(*graph, 388, 137, 16, 13), traced_labels::SevenOnLineOneThree);
    EXPECT_EQ(mapOf(*tree, 388, 327, 16, 13), traced_labels::FiveOnTheTreesLineOneTwo);
    EXPECT_EQ(mapOf(*tree, 388, 137, 16, 13), traced_labels::SevenOnTheLeftOutLineOneThree);
    // A quarter and three quarters along each line, but {1,3}, dashed: in a dash 202 and 298 pixels from 3.
    EXPECT_TRUE(tree->near(441, 163, DarkGrey) && tree->near(353, 126, DarkGrey)) << "the line {1,3}";
    EXPECT_FALSE(tree->near(511, 191, rgb::Red) || tree->near(281, 96, rgb::Red)) << "the line {1,3}";
    EXPECT_TRUE(tree->near(511, 286, rgb::Red) && tree->near(281, 382, rgb::Red)) << "the line {1,2}";
    EXPECT_TRUE(tree->near(166, 144, rgb::Red) && tree->near(166, 334, rgb::Red)) << "the line {2,3}";
    EXPECT_FALSE(fs::exists(directory.path() / "picture-3.png"));
}

// With --steps the tree's prompt shows the growth: step 1, step 2, then the tree, each a key; the
// captions stand on the two rows below the symbols, why above the step. With --save-pictures every
// step is saved, as PNG and SVG, as it is shown, and by the end of the pass even where Esc skips the
// second one, and the tree once, however often Left and Esc come back to it.
TEST(TeachingPictures, TheGrowthStepByStepOnTheTreesPictureAndInTheFiles) {
    const auto row = [](const VirtualScreen& screen, int r) { return screen.text(1, r, 80); };
    const auto shows = [&](std::string_view reason, std::string_view step) {
        return [&row, reason, step](const VirtualScreen& screen) {
            return row(screen, 24).find(reason) != std::string::npos && row(screen, 25).find(step) != std::string::npos;
        };
    };
    const auto step1 = shows("самое лёгкое ребро графа", "Шаг 1 из 2: ребро {2,3}, длина 4");
    const auto step2 = shows("самое лёгкое из выходящих из дерева", "Шаг 2 из 2: ребро {2,1}, длина 5; Enter ─ дерево");
    const auto tree = [&](const VirtualScreen& screen) {
        return showsTracedPicture(screen) && row(screen, 25).find("Шаг") == std::string::npos;
    };
    for (const bool escAtFirstStep : {false, true}) {
        SCOPED_TRACE(escAtFirstStep ? "Esc at step 1" : "a key at each step");
        TemporaryDirectory directory;
        PtySession session({.arguments = {"--steps", "--save-pictures", directory.path().string()}});
        ASSERT_TRUE(showTracedGraph(session));
        session.send(" \x1b");  // the graph's picture closed, then the report written at once
        ASSERT_TRUE(session.waitUntil("the tree's draw prompt", showsDrawPrompt));
        session.send("\r");
        ASSERT_TRUE(session.waitUntil("step 1", step1)) << session.screen().dump();
        // Each step is saved as it is shown, not all when the growth starts.
        for (const char* name : {"picture-2-step-2.png", "picture-2-step-2.svg"}) {
            EXPECT_FALSE(fs::exists(directory.path() / name)) << name << " before step 2 is shown";
        }
        if (escAtFirstStep) {
            session.send("\x1b");
        } else {
            session.send(" ");
            ASSERT_TRUE(session.waitUntil("step 2", step2)) << session.screen().dump();
            // The legend in the picture's top right corner, which the lines leave free.
            EXPECT_NE(row(session.screen(), 1).find("━━ новое ребро"), std::string::npos);
            EXPECT_NE(row(session.screen(), 2).find("── в дереве"), std::string::npos);
            EXPECT_NE(row(session.screen(), 3).find("── рассматривались"), std::string::npos);
            session.send(" ");
            ASSERT_TRUE(session.waitUntil("the finished tree", tree)) << session.screen().dump();
            session.send("\x1b[D");  // Left: back to the last step, and Esc to the tree again
            ASSERT_TRUE(session.waitUntil("step 2 again", step2)) << session.screen().dump();
            session.send("\x1b");
        }
        ASSERT_TRUE(session.waitUntil("the finished tree", tree)) << session.screen().dump();
        session.send(" \x1b");
        EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));

        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(directory.path())) files.push_back(entry.path().filename());
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, (std::vector<std::string>{"picture-1.png", "picture-1.svg", "picture-2-step-1.png",
                                                   "picture-2-step-1.svg", "picture-2-step-2.png",
                                                   "picture-2-step-2.svg", "picture-2.png", "picture-2.svg"}));
        // Step 2: {2,1} in yellow 3 pixels wide, {1,3} in blue, {2,3} red.
        const auto step = readPng(directory.path() / "picture-2-step-2.png");
        ASSERT_TRUE(step);
        EXPECT_TRUE(step->near(396, 334, 0xFFFF55)) << "{2,1} yellow";
        EXPECT_TRUE(step->near(396, 144, 0x0000AA)) << "{1,3} blue";
        EXPECT_TRUE(step->near(166, 239, 0xAA0000)) << "{2,3} red";
        // The legend at the top left: each row's stroke, 3 pixels thick for the new edge, and white text.
        for (int y = 5; y <= 7; ++y) EXPECT_EQ(step->at(10, y), 0xFFFF55u) << "the new edge's stroke at y " << y;
        EXPECT_EQ(step->at(10, 4), rgb::Cyan);
        EXPECT_EQ(step->at(10, 8), rgb::Cyan);
        EXPECT_EQ(step->at(10, 16), 0xAA0000u) << "the tree's";
        EXPECT_EQ(step->at(10, 26), 0x0000AAu) << "the looked-at edges'";
        int white = 0;
        for (int y = 2; y < 31; ++y) {
            for (int x = 22; x < 150; ++x) white += step->at(x, y) == 0xFFFFFFu;
        }
        EXPECT_GT(white, 150) << "the legend's words";
        // Rings round the discs of the tree before the step, 2 and 3, and none round 1. The ring's rows
        // are a little closer together, so that the captions keep off the rings: 2 at y 426, 3 at 52.
        EXPECT_EQ(step->at(166, 426 + 12), 0xAA0000u) << "round 2";
        EXPECT_EQ(step->at(166 - 12, 52), 0xAA0000u) << "round 3";
        EXPECT_EQ(step->at(626, 239 + 12), rgb::Cyan) << "none round 1";
    }
}

// The keys as a terminal sends them: End, Left, Home, the digits of a step echoed on the caption row and
// edited by Backspace, a number outside 1..m refused with the bell, then Enter to the step typed; Esc
// shows the tree, and a key there closes it.
TEST(TeachingPictures, TheStepsGoBothWays) {
    const auto lastRow = [](const VirtualScreen& screen) { return screen.text(1, 25, 80); };
    const auto showsRow = [&](std::string_view text) {
        return [&lastRow, text](const VirtualScreen& screen) {
            const std::string row = lastRow(screen);
            return row.find(text) != std::string::npos &&
                   (text.find("к шагу") != std::string_view::npos || row.find("к шагу") == std::string::npos);
        };
    };
    const auto tree = [&](const VirtualScreen& screen) {
        return showsTracedPicture(screen) && lastRow(screen).find("Шаг") == std::string::npos;
    };
    const std::string_view step1 = "Шаг 1 из 2: ребро {2,3}, длина 4";
    const std::string_view step2 = "Шаг 2 из 2: ребро {2,1}, длина 5; Enter ─ дерево";
    PtySession session({.arguments = {"--steps"}});
    ASSERT_TRUE(showTracedGraph(session));
    session.send(" \x1b");
    ASSERT_TRUE(session.waitUntil("the tree's draw prompt", showsDrawPrompt));
    session.send("\r");
    ASSERT_TRUE(session.waitUntil("step 1", showsRow(step1)));
    const struct {
        std::string_view keys;
        std::string_view what;
        std::function<bool(const VirtualScreen&)> shown;
    } moves[] = {
        {"\x1b[F", "End: the tree", tree},
        {"\x1b[D", "Left at the tree: the last step", showsRow(step2)},
        {"\x1bOH", "Home: the first step", showsRow(step1)},
        {"7", "a digit echoed", showsRow("Шаг 1 из 2: ребро {2,3}, длина 4; к шагу: 7_")},
        {"\x7f", "Backspace erases it", showsRow(step1)},
        {"7\r", "7 refused: the first step as it was", showsRow(step1)},
        {"2\r", "2 and Enter: step 2", showsRow(step2)},
        {"\x1b[D", "Left: the step before", showsRow(step1)},
        {"\x1b", "Esc: the tree", tree},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.what);
        session.send(move.keys);
        ASSERT_TRUE(session.waitUntil(move.what, move.shown)) << session.screen().dump();
    }
    EXPECT_EQ(std::count(session.output().begin(), session.output().end(), '\a'), 1) << "the bell for 7";
    session.send(" ");
    ASSERT_TRUE(session.waitUntil("the continue menu",
                                  [](const VirtualScreen& screen) { return continueMenuScreen().textShown(screen); }));
    session.send("\x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
}

// Beside a step, where the window has 16 columns free right of the picture, those columns list what
// the method chose from as text: the symbols at 80 x 25 (61 columns, a column between), the kitty
// view at 80 x 25 of 8 x 16 pixels (512 pixels, 64 columns, 16 free), and at a Kruskal step its
// edges by weight. Where no such strip is free (the symbols at 80 x 40 fill the width), nothing.
TEST(TeachingPictures, TheWorkingDataStandsBesideTheStepWhereThereIsRoom) {
    const std::vector<std::string> primStep2 = {"Рёбра из дерева:", "► {2,1}        5", "  {3,1}        7"};
    const std::vector<std::string> kruskalStep2 = {"Рёбра по весу:", "+ {2,3}        4", "► {1,2}        5",
                                                   "· {1,3}        7"};
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int rows;
        int column;  // where the strip starts; 0: no strip
        std::vector<std::string> strip;
    } cases[] = {
        {"symbols at 80 x 25", {"--steps"}, 25, 63, primStep2},
        {"kitty at 80 x 25", {"--steps", "--graphics", "kitty"}, 25, 65, primStep2},
        {"Kruskal's in symbols", {"--steps", "--method", "kruskal"}, 25, 63, kruskalStep2},
        {"symbols at 80 x 40: no room", {"--steps"}, 40, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PtySession session({.arguments = c.arguments, .rows = c.rows});
        ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
        session.send(TracedGraphKeys);
        ASSERT_TRUE(session.waitUntil("the graph's prompt", showsDrawPrompt));
        session.send("\x1b \x1b");  // no picture of the graph; the report at once
        ASSERT_TRUE(session.waitUntil("the tree's draw prompt", showsDrawPrompt));
        session.send("\r ");
        // The kitty view's captions are in the picture: there the strip's chosen edge tells step 2.
        ASSERT_TRUE(session.waitUntil("step 2", [&](const VirtualScreen& screen) {
            for (int row = 1; row <= screen.rows(); ++row) {
                if (screen.text(1, row, 80).find("Шаг 2 из 2") != std::string::npos) return true;
            }
            return c.column != 0 && screen.text(c.column, 3, 16).starts_with(c.strip[2].substr(0, 8)) &&
                   screen.text(c.column, 2, 16) == c.strip[1];
        })) << session.screen().dump();
        if (c.column == 0) {
            for (int row = 1; row <= c.rows; ++row) {
                EXPECT_EQ(session.screen().text(1, row, 80).find("Рёбра"), std::string::npos) << row;
            }
        } else {
            for (std::size_t i = 0; i < c.strip.size(); ++i) {
                std::string row = session.screen().text(c.column, static_cast<int>(i) + 1, 16);
                EXPECT_EQ(row.erase(row.find_last_not_of(' ') + 1), c.strip[i]) << session.screen().dump();
            }
            EXPECT_EQ(session.screen().text(c.column, static_cast<int>(c.strip.size()) + 1, 16), std::string(16, ' '));
        }
        session.send("\x1b\x1b");
        ASSERT_TRUE(session.waitUntil(
            "the continue menu", [](const VirtualScreen& screen) { return continueMenuScreen().textShown(screen); }));
        session.send("\x1b");
        EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
    }
}

TEST(TeachingPictures, TheOptionsAreFlagsListedInTheHelp) {
    const PipedRun help = runPiped({"--help"}, "");
    EXPECT_EQ(help.status, ExitStatus::exited(0));
    EXPECT_NE(help.output.find("  --weights "), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("  --overlay "), std::string::npos) << help.output;
    for (const std::string_view given : {"--weights=yes", "--overlay=1"}) {
        const PipedRun run = runPiped({std::string(given)}, "");
        EXPECT_EQ(run.status, ExitStatus::exited(2)) << given;
        EXPECT_NE(run.errors.find(given.substr(0, given.find('='))), std::string::npos) << run.errors;
    }
}

}  // namespace
}  // namespace ostov::e2e
