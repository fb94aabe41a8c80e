/*
 * Tests the graph's entry list: who owns an entry, what the entry dialog stores, and that a graph
 * built from a file equals the one its keys type. The dialog tests write numbers into a
 * DialogScript, note the accepted edges beside it, let runDialog feed the text to enterGraph and
 * hand graph and edges to expectGraphHolds. That helper rebuilds each vertex's expected range from
 * the edges alone, so they must be noted in typing order with the lower vertex in from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "console/console.h"
#include "driver/graph_keys.h"
#include "graph/graph.h"
#include "graph/graph_entry.h"
#include "graph/graph_file.h"
#include "support/scripted_keyboard.h"
#include "support/typed_graph.h"

namespace ostov {

// GoogleTest finds this printer by argument-dependent lookup, so it stands outside the unnamed
// namespace. The cast prints the byte as a number and not as a character.
static void PrintTo(const EdgeEntry& entry, std::ostream* out) {
    *out << "(" << int(entry.target) << ", " << entry.weight << ")";
}

namespace {

using testing::graphWith;
using testing::ScriptedKeyboard;
using testing::Weighted;

std::vector<uint8_t> ownersOf(const Graph& graph) {
    std::vector<uint8_t> owners;
    for (uint16_t k = 1; k <= graph.entryCount(); ++k) owners.push_back(graph.entryOwner(k));
    return owners;
}

TEST(EntryOwner, FindsTheRangeThatHoldsTheEntry) {
    struct Case {
        const char* what;
        Graph graph;
        std::vector<uint8_t> owners;  // of entries 1, 2, ...
    };
    // In the second case vertices 1, 3 and 4 have empty ranges, so entry 1 belongs to vertex 2 and
    // entry 2 to vertex 5. In the third, entries 4, 5 and 6 are all mirrors at vertex 4.
    const Case cases[] = {
        {"the traced pass", graphWith(3, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}}), {1, 1, 2, 2, 3, 3}},
        {"empty ranges are passed over", graphWith(5, {{2, 5, 1}}), {2, 5}},
        {"every entry of the last vertex is its own",
         graphWith(4, {{1, 4, 1}, {2, 4, 2}, {3, 4, 3}}),
         {1, 2, 3, 4, 4, 4}},
        {"one vertex, no entries", graphWith(1, {}), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ownersOf(c.graph), c.owners) << c.what;
}

TEST(EntryOwner, IndicesAboveAByteKeepTheirOwner) {
    // 300 entries typed for vertex 1, their mirrors at 2: 256 and 512 have
    // the same low byte as 0; 300 and 44 share theirs.
    Weighted typed(300, {1, 2, 9});
    const Graph graph = graphWith(2, typed);
    const std::pair<uint16_t, uint8_t> cases[] = {
        {1, 1}, {44, 1}, {255, 1}, {256, 1}, {300, 1}, {301, 2}, {512, 2}, {556, 2}, {600, 2},
    };
    for (const auto& [k, owner] : cases) EXPECT_EQ(graph.entryOwner(k), owner) << k;
}

struct TypedEdge {
    uint8_t from, to;
    uint16_t weight;
};

// The invariants of a graph's list, and that it holds exactly the typed edges.
void expectGraphHolds(const Graph& graph, const std::vector<TypedEdge>& typed) {
    // ASSERT_EQ needs a function that returns void and leaves only this helper, so the calling
    // test carries on after a failure here.
    const uint8_t n = graph.vertexCount();
    // The ranges follow one another without gaps and end with the list.
    uint16_t next = 1;
    for (uint8_t v = 1; v <= n; ++v) {
        for (const uint16_t k : graph.entriesOf(v)) ASSERT_EQ(k, next++) << "vertex " << int(v);
    }
    ASSERT_EQ(next, graph.entryCount() + 1);

    std::vector<std::tuple<int, int, int>> directed;
    for (uint8_t v = 1; v <= n; ++v) {
        // Mirrors first, in the order of the entries they copy, then the typed ones in typing order.
        std::vector<EdgeEntry> expected;
        // For the edges 1-2, 1-3 and 2-3 with weights 5, 7 and 4, vertex 2 expects the mirror (1,
        // 5) and then its typed (3, 4).
        for (const TypedEdge& e : typed) {
            if (e.to == v) expected.push_back({e.from, e.weight});
        }
        for (const TypedEdge& e : typed) {
            if (e.from == v) expected.push_back({e.to, e.weight});
        }
        // Element by element: an empty last range starts one past the list.
        std::vector<EdgeEntry> range;
        for (const uint16_t k : graph.entriesOf(v)) range.push_back(graph.entry(k));
        EXPECT_EQ(range, expected) << "vertex " << int(v);
        for (const EdgeEntry& entry : range) {
            EXPECT_NE(entry.target, v);
            EXPECT_GE(entry.target, 1);
            EXPECT_LE(entry.target, n);
            directed.emplace_back(v, entry.target, entry.weight);
        }
    }
    // Sorting makes this a comparison of multisets, so repeated edges must match in number too. An
    // edge 1-2 of weight 5 gives (1, 2, 5) and (2, 1, 5), which the reversal swaps.
    std::vector<std::tuple<int, int, int>> reversed;
    for (const auto& [u, v, w] : directed) reversed.emplace_back(v, u, w);
    std::sort(directed.begin(), directed.end());
    std::sort(reversed.begin(), reversed.end());
    EXPECT_EQ(directed, reversed) << "every edge is held in both directions with one weight";

    for (uint8_t u = 1; u <= n; ++u) {
        for (uint8_t v = 1; v <= n; ++v) {
            // No typed edge joins a vertex to itself, so for u == v the set must not contain the
            // vertex.
            const bool wasTyped = std::any_of(typed.begin(), typed.end(), [&](const TypedEdge& e) {
                return (e.from == u && e.to == v) || (e.from == v && e.to == u);
            });
            EXPECT_EQ(graph.neighbourSets()[u].contains(v), wasTyped) << int(u) << " - " << int(v);
        }
    }
}

// The typed text of a dialog: numbers fill a line up to a count, and a
// malformed token ends its line, as the console drops the rest.
class DialogScript {
public:
    explicit DialogScript(std::size_t numbersPerLine) : numbersPerLine_(numbersPerLine) {}

    void number(const std::string& token) {
        // Breaks before the token when the line is full by count or by length. The joining blank
        // is not in the sum, so a line can reach 101 characters before its Enter.
        if (onLine_ == numbersPerLine_ || line_.size() + token.size() > 100) endLine();
        if (onLine_ > 0) line_ += ' ';
        line_ += token;
        ++onLine_;
    }
    void number(int value) { number(std::to_string(value)); }
    void malformed(const std::string& token) {
        number(token);
        endLine();
    }
    void endLine() {
        if (onLine_ == 0) return;
        text_ += line_ + "\r";
        line_.clear();
        onLine_ = 0;
    }
    // Goes straight to text_, past the pending line: call endLine first, or the key lands ahead of
    // the numbers still waiting in line_.
    void key(char ch) { text_ += ch; }
    std::string text() {
        endLine();
        return text_;
    }

private:
    std::size_t numbersPerLine_;
    std::size_t onLine_ = 0;
    std::string line_;
    std::string text_;
};

// Runs the dialog on the script to its end.
Graph runDialog(DialogScript& script) {
    ScriptedKeyboard keys(script.text());
    Console console(keys);
    // A script that is too short makes the dialog throw ProgramStop here; one that is too long is
    // caught by the keys left over.
    const Graph graph = enterGraph(console);
    EXPECT_EQ(keys.keysLeft(), 0u);
    return graph;
}

TEST(GraphEntry, TracedPassAsTheListShowsIt) {
    DialogScript script(1);
    script.number(3);
    script.endLine();
    script.key(' ');
    // 2 5 and 3 7 are vertex 1's neighbours with their weights and 0 closes its list; 3 4 0 does
    // the same for vertex 2. Vertex 3 is not asked, as it has no higher neighbour.
    for (const int number : {2, 5, 3, 7, 0, 3, 4, 0}) script.number(number);
    const Graph graph = runDialog(script);
    ASSERT_EQ(graph.entryCount(), 6);
    std::vector<EdgeEntry> list;
    for (uint16_t k = 1; k <= 6; ++k) list.push_back(graph.entry(k));
    EXPECT_EQ(list, (std::vector<EdgeEntry>{{2, 5}, {3, 7}, {1, 5}, {3, 4}, {1, 7}, {2, 4}}));
    EXPECT_EQ(ownersOf(graph), (std::vector<uint8_t>{1, 1, 2, 2, 3, 3}));
    expectGraphHolds(graph, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}});
}

TEST(GraphEntry, RandomDialogsKeepTheInvariants) {
    for (const std::size_t numbersPerLine : {std::size_t{1}, std::size_t{40}}) {
        // The random draws do not depend on numbersPerLine, so a seed types the same numbers in
        // both runs and only the line breaks differ.
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            std::mt19937 random(seed);
            const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
            const int n = seed % 8 == 0 ? 60 : pick(1, 24);
            DialogScript script(numbersPerLine);
            script.number(n);
            script.endLine();
            script.key(' ');
            std::vector<TypedEdge> typed;
            for (int i = 1; i < n; ++i) {
                int previous = 0;
                for (int count = pick(0, 5); count > 0; --count) {
                    // Now and then a refused neighbour first.
                    const int refusal = pick(0, 11);
                    if (refusal == 0) script.number(pick(1, i));
                    if (refusal == 1) script.number(n + pick(1, 300));
                    if (refusal == 2) script.number(256 + pick(0, n));  // its low byte may lie in range
                    if (refusal == 3) script.malformed(std::to_string(pick(i + 1, n)) + "q");
                    // One time in four the previous neighbour is repeated, which gives parallel
                    // edges that the list must keep as separate entries.
                    const int v = previous != 0 && pick(0, 3) == 0 ? previous : pick(i + 1, n);
                    script.number(v);
                    // And a refused weight, the neighbour kept.
                    const int badWeight = pick(0, 9);
                    if (badWeight == 0) script.number(-1);
                    if (badWeight == 1) script.number(65536 + pick(0, 100000));
                    if (badWeight == 2) script.malformed("5,");
                    const int choice = pick(0, 5);
                    // Favours both ends of the 16-bit range. A weight of 0 is valid and must not
                    // be taken for the 0 that closes a list.
                    const int w = choice == 0 ? 0 : choice == 1 ? 65535 : choice == 2 ? pick(0, 9) : pick(0, 65535);
                    script.number(w);
                    typed.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(v), static_cast<uint16_t>(w)});
                    previous = v;
                }
                script.number(0);
            }
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << numbersPerLine << " per line, n " << n);
            const Graph graph = runDialog(script);
            ASSERT_EQ(graph.vertexCount(), n);
            expectGraphHolds(graph, typed);
        }
    }
}

TEST(GraphEntry, CompleteGraphOnSixtyVerticesFillsTheListAndNoMore) {
    DialogScript script(30);
    script.number(60);
    script.endLine();
    script.key(' ');
    std::vector<TypedEdge> typed;
    for (int i = 1; i < 60; ++i) {
        for (int v = i + 1; v <= 60; ++v) {
            // No two pairs get the same weight, so an entry in the wrong place shows up. For i = 1
            // and v = 2 it is 977 + 262 = 1239.
            const auto w = static_cast<uint16_t>((i * 977 + v * 131) % 65536);
            script.number(v);
            script.number(w);
            typed.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(v), w});
        }
        // The 1771st typed entry would need a 3541st element.
        if (i == 59) script.number(60);
        // For i = 59 this 0 also proves the refusal: had the extra 60 been taken, the 0 would be
        // its weight and the dialog would ask for keys the script no longer has.
        script.number(0);
    }
    const Graph graph = runDialog(script);
    EXPECT_EQ(graph.entryCount(), EdgeCapacity);
    expectGraphHolds(graph, typed);
    // Vertex 60 has 59 mirrors, which are the entries 3482 to 3540.
    EXPECT_EQ(graph.entriesOf(60).front(), EdgeCapacity - 58);
    for (const uint16_t k : graph.entriesOf(60)) ASSERT_EQ(graph.entryOwner(k), 60) << k;
}

TEST(GraphEntry, ARepeatedNeighbourCanFillTheListAndThenTheRestIsRefused) {
    DialogScript script(40);
    script.number(3);
    script.endLine();
    script.key(' ');
    std::vector<TypedEdge> typed;
    // 1770 edges at two entries each fill the 3540 places; the changing weights make the order of
    // the repeated edges visible.
    for (int count = 0; count < 1770; ++count) {
        script.number(2);
        script.number(count % 7);
        typed.push_back({1, 2, static_cast<uint16_t>(count % 7)});
    }
    // Once the list is full every neighbour is refused, however valid; 0 still ends a list.
    for (const int number : {3, 3, 0, 3, 2, 0}) script.number(number);
    const Graph graph = runDialog(script);
    EXPECT_EQ(graph.entryCount(), EdgeCapacity);
    expectGraphHolds(graph, typed);
}

// A file's graph, its edges in any order, is the graph that its keys type
// into the dialog: each vertex's edges in the order of the file.
TEST(GraphOf, BuildsWhatTheDialogBuildsFromTheFilesKeys) {
    std::mt19937 random(18);
    for (int round = 0; round < 60; ++round) {
        const auto n = static_cast<uint8_t>(std::uniform_int_distribution<int>(1, round < 50 ? 9 : 60)(random));
        FileGraph file{n, {}};
        // A single vertex gets no edges: the range 1 to n - 1 below would be empty, which
        // uniform_int_distribution does not allow.
        for (int k = n < 2 ? 0 : std::uniform_int_distribution<int>(0, 3 * n)(random); k > 0; --k) {
            const auto a = static_cast<uint8_t>(std::uniform_int_distribution<int>(1, n - 1)(random));
            const auto b = static_cast<uint8_t>(std::uniform_int_distribution<int>(a + 1, n)(random));
            file.edges.push_back({a, b, static_cast<uint16_t>(std::uniform_int_distribution<int>(0, 65535)(random))});
        }
        ScriptedKeyboard keys(graphKeys(file));
        Console console(keys);
        EXPECT_EQ(graphOf(file), enterGraph(console)) << "round " << round;
    }
}

}  // namespace
}  // namespace ostov
