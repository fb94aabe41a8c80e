#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <stdexcept>

#include "console/screen.h"
#include "graph/graph.h"
#include "graph/one_based.h"
#include "graph/vertex_set.h"
#include "search/prim_growth.h"
#include "terminal/signal_pipe.h"

namespace ostov {
namespace {

// The graph 1 - 2 (weight 5), 2 - 3 (weight 7): two entries a vertex.
Graph pathOfThree() {
    GraphBuilder builder(3);
    builder.add({1, 2, 5});
    builder.add({2, 3, 7});
    return builder.build();
}

// What a mistake in the program's own code does: each stops a build with
// asserts at once, where a release build would read or write beside the data.
TEST(ProgrammerErrors, EachAssertFires) {
#ifdef NDEBUG
    GTEST_SKIP() << "a release build has no asserts";
#else
    struct Case {
        const char* what;
        std::function<void()> fault;
        const char* assertion;  // a piece of the assert's message
    };
    const Case cases[] = {
        {"a 1-based array at 0", [] { OneBased<int, 3>{}[0] = 1; }, "i >= 1 && i <= N"},
        {"a 1-based array past its end", [] { OneBased<int, 3>{}[4] = 1; }, "i >= 1 && i <= N"},
        {"a const 1-based array past its end",
         [] {
             const OneBased<int, 3> array{};
             [[maybe_unused]] const int read = array[4];
         },
         "i >= 1 && i <= N"},
        {"the screen at column 0", [] { Screen{}.cellAt(0, 1).ch = 'x'; }, "x >= 1"},
        {"the screen at column 81", [] { Screen{}.cellAt(81, 25).ch = 'x'; }, "x <= ScreenWidth"},
        {"the screen at row 0", [] { Screen{}.cellAt(1, 0).ch = 'x'; }, "y >= 1"},
        {"the screen at row 26",
         [] {
             const Screen screen{};
             [[maybe_unused]] const Cell read = screen.cellAt(80, 26);
         },
         "y <= ScreenHeight"},
        {"a vertex set given 64", [] { VertexSet{}.add(64); }, "v < 64"},
        {"a vertex set given 255", [] { VertexSet{}.add(255); }, "v < 64"},
        {"the owner of an entry past the list", [] { pathOfThree().entryOwner(5); }, "no range holds the entry"},
        {"the owner of entry 0", [] { pathOfThree().entryOwner(0); }, "no range holds the entry"},
        {"a graph of no vertices", [] { GraphBuilder{0}; }, "vertexCount >= 1"},
        {"a graph of 61 vertices", [] { GraphBuilder{61}; }, "vertexCount <= MaxVertices"},
        {"an edge typed for its higher vertex",
         [] {
             GraphBuilder{3}.add({2, 1, 5});
         },
         "edge.lower < edge.higher"},
        {"an edge to a vertex past the graph",
         [] {
             GraphBuilder{3}.add({1, 4, 5});
         },
         "edge.higher <= vertexCount_"},
    };
    for (const Case& c : cases) EXPECT_DEATH(c.fault(), c.assertion) << c.what;
#endif
}

// The calls next to the faults above, which must not fire.
TEST(ProgrammerErrors, TheBoundsThemselvesAreFine) {
    OneBased<int, 3> array{};
    array[1] = 1;
    array[3] = 3;
    EXPECT_EQ(array.elements, (std::array<int, 3>{1, 0, 3}));

    Screen screen{};
    screen.cellAt(1, 1).ch = 'a';
    screen.cellAt(80, 25).ch = 'z';
    EXPECT_EQ(screen.cells.front().ch, 'a');
    EXPECT_EQ(screen.cells.back().ch, 'z');

    VertexSet set;
    set.add(0);
    set.add(63);
    EXPECT_TRUE(set.contains(0) && set.contains(63));
    // A query is not an error: numbers above 63 are just not in the set.
    EXPECT_FALSE(set.contains(64));
    EXPECT_FALSE(set.contains(255));

    const Graph graph = pathOfThree();
    EXPECT_EQ(graph.entryOwner(1), 1);
    EXPECT_EQ(graph.entryOwner(4), 3);
    PrimGrowth growth(graph);
    while (growth.next()) {
    }
    EXPECT_EQ(growth.tree().totalWeight(), 12u);
}

// The handler writes to one pipe: a second catcher would take the signals
// from the first without a word.
TEST(ProgrammerErrors, OneSignalPipeAtATime) {
    {
        terminal::SignalPipe first;
        EXPECT_THROW(terminal::SignalPipe second, std::logic_error);
        // The refused one took nothing from the first.
        ASSERT_EQ(::raise(SIGWINCH), 0);
        EXPECT_EQ(first.take(), SIGWINCH);
    }
    terminal::SignalPipe next;
    EXPECT_EQ(next.take(), std::nullopt);
}

}  // namespace
}  // namespace ostov
