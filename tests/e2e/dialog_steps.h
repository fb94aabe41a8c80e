#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "e2e/pty_session.h"
#include "e2e/virtual_screen.h"

namespace ostov::e2e {

// The picture of the traced graph or of its tree drawn with symbols: the three vertices' numbers.
bool showsTracedPicture(const VirtualScreen& screen);

// From the start menu: the keys typed, up to the graph's draw prompt.
testing::AssertionResult typeToDrawPrompt(PtySession& session, std::string_view graphKeys);

// From the start menu: the traced graph typed and Enter at its draw prompt, until the picture shows.
testing::AssertionResult showTracedGraph(PtySession& session,
                                         const std::function<bool(const VirtualScreen&)>& picture = showsTracedPicture);

}  // namespace ostov::e2e
