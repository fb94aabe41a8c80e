/*
 * Walks the program through its first dialog by sending keys and waiting for the screen each step
 * should bring, handing back the first failure instead of going on.
 */
#include "e2e/dialog_steps.h"

#include "e2e/expected_screen.h"

namespace ostov::e2e {

bool showsTracedPicture(const VirtualScreen& screen) {
    return showsSymbolsPicture(screen, ColourMode::TrueColour, {"1", "2", "3"});
}

testing::AssertionResult typeToDrawPrompt(PtySession& session, std::string_view graphKeys) {
    // Keys go out only once the menu waits for them, so none can arrive before the program is
    // ready.
    if (testing::AssertionResult started = session.waitUntil("the start menu", showsStartScreen); !started) {
        return started;
    }
    session.send(graphKeys);
    return session.waitUntil("the draw prompt of the graph", showsDrawPrompt);
}

testing::AssertionResult showTracedGraph(PtySession& session,
                                         const std::function<bool(const VirtualScreen&)>& picture) {
    if (testing::AssertionResult prompt = typeToDrawPrompt(session, TracedGraphKeys); !prompt) return prompt;
    session.send("\r");
    return session.waitUntil("the picture of the graph", picture);
}

}  // namespace ostov::e2e
