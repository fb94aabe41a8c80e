/*
 * Walks the dialog through a whole graph, mixing values it refuses with values it takes, and
 * counts the bell bytes that each step adds to the output. The steps share one session, so each
 * begins where the one before it ended and their order matters. A step whose screen never comes
 * ends the test, since later keys would then answer the wrong question.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "e2e/expected_screen.h"
#include "e2e/pty_session.h"

namespace ostov::e2e {
namespace {

// A value refused is told by the terminal's bell, once per refusal, and the dialog goes on as before.
TEST(Refusals, EachRefusedValueRingsTheTerminalsBellOnce) {
    struct Step {
        std::string_view keys;
        std::string_view what;
        TextAt shows;
        std::size_t bells;
    };
    // In the second step 0, 61 and x are refused and 3 is taken: 3 bells. In the fourth, vertex 1
    // is refused as its own neighbour and 70000 as the length of {1,2}; then 5 is taken and 0
    // closes the list: 2 bells.
    const Step steps[] = {
        {"\r", "the count box", {{16, 11}, " ║ Введите количество вершин в графе :        ║"}, 0},
        {"0\r61\rx\r3\r",
         "the instructions",
         {{11, 12}, " ║ Вводите для каждой j-ой вершины номера смежных с нею ║"},
         3},
        {" ", "the box of vertex 1", {{16, 2}, " │  Вводите вершины смежные   1-ой вершине :  │"}, 0},
        {"1\r2\r70000\r5\r0\r", "the box of vertex 2", {{16, 2}, " │  Вводите вершины смежные   2-ой вершине :  │"}, 2},
        {"3 4 0\r", "the draw prompt", {{21, 23}, ""}, 0},
    };
    PtySession session;
    ASSERT_TRUE(session.waitUntil("the start menu", showsStartScreen));
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "after " << testing::PrintToString(std::string(step.keys)));
        // Measured before the keys are sent, so that bells of earlier steps are not counted again.
        const std::size_t before = session.output().size();
        session.send(step.keys);
        // An empty text selects the draw prompt's own check; the position beside it is then not
        // used.
        if (step.shows.text.empty()) {
            ASSERT_TRUE(session.waitUntil(step.what, showsDrawPrompt));
        } else {
            ASSERT_TRUE(session.waitUntil(step.what,
                                          [&](const VirtualScreen& screen) { return showsText(screen, step.shows); }));
        }
        const std::string_view written = std::string_view(session.output()).substr(before);
        EXPECT_EQ(static_cast<std::size_t>(std::count(written.begin(), written.end(), '\a')), step.bells);
    }
    session.send("\x1b\x1b");
    ASSERT_TRUE(session.waitUntil("the continue menu",
                                  [](const VirtualScreen& screen) { return continueMenuScreen().textShown(screen); }));
    session.send("\x1b");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
}

}  // namespace
}  // namespace ostov::e2e
