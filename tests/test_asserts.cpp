#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <stdexcept>

#include "console/screen.h"
#include "graph/graph_store.h"
#include "graph/one_based.h"
#include "graph/vertex_set.h"
#include "search/prim_growth.h"
#include "search/tree_verdict.h"
#include "terminal/signal_pipe.h"

namespace ostov {
namespace {

// The closed list of the graph 1 - 2 (weight 5), 2 - 3 (weight 7): two
// entries a vertex, as the dialog leaves them.
GraphStore pathOfThree() {
    GraphStore store;
    store.vertexCount = 3;
    store.edges[1] = {2, 5};
    store.edges[2] = {1, 5};
    store.edges[3] = {3, 7};
    store.edges[4] = {2, 7};
    store.firstEdge[1] = 1;
    store.firstEdge[2] = 2;
    store.firstEdge[3] = 4;
    store.firstEdge[4] = 5;
    store.nextEdge = 5;
    return store;
}

#ifndef NDEBUG
// Faults that only a build with asserts can show.
void growWith(uint16_t entryCount) {
    GraphStore store = pathOfThree();
    TreeGrowth growth(store.vertexCount, entryCount, store.edges, store.firstEdge, store.adjacency);
}

void swapWith(uint16_t entryCount) {
    const GraphStore store = pathOfThree();
    sameLengthSwap(store.vertexCount, entryCount, store.edges, store.firstEdge, {});
}
#endif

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
        {"the owner of an entry past the closed list",
         [] {
             const GraphStore store = pathOfThree();
             entryOwner(store.vertexCount, store.firstEdge, store.firstEdge[4]);
         },
         "no range holds an entry past the last"},
        {"the owner of entry 0",
         [] {
             const GraphStore store = pathOfThree();
             entryOwner(store.vertexCount, store.firstEdge, 0);
         },
         "no range holds an entry below the first"},
        {"a growth told one entry more than the list holds", [] { growWith(5); }, "entryCount_ == firstEdge_"},
        {"a growth told one entry less", [] { growWith(3); }, "entryCount_ == firstEdge_"},
        {"a growth told more entries than fit", [] { growWith(EdgeCapacity + 1); }, "entryCount_ == firstEdge_"},
        {"a verdict told one entry more than the list holds", [] { swapWith(5); }, "entryCount == firstEdge"},
        {"a verdict told one entry less", [] { swapWith(3); }, "entryCount == firstEdge"},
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

    GraphStore store = pathOfThree();
    EXPECT_EQ(entryOwner(store.vertexCount, store.firstEdge, 1), 1);
    EXPECT_EQ(entryOwner(store.vertexCount, store.firstEdge, 4), 3);
    TreeGrowth growth(store.vertexCount, 4, store.edges, store.firstEdge, store.adjacency);
    while (growth.next()) {
    }
    EXPECT_EQ(growth.totalWeight(), 12u);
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
