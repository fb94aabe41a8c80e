#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "graph/graph.h"
#include "graph/graph_file.h"
#include "graph/graph_file_writer.h"
#include "search/prim_growth.h"
#include "search/tree_verdict.h"

namespace ostov {
namespace {

using Pair = std::pair<uint8_t, uint8_t>;  // lower, higher

struct Grown {
    std::vector<TreeEdge> edges;
    bool spans = false;
};

Grown grow(const Graph& graph) {
    PrimGrowth growth(graph);
    while (growth.next()) {
    }
    return {{growth.tree().edges().begin(), growth.tree().edges().end()}, growth.spansAllVertices()};
}

std::optional<TreeSwap> verdictOf(const Graph& graph, const Grown& tree) { return sameLengthSwap(graph, tree.edges); }

// The verdict as the report's rows would say it, short.
std::string said(const std::optional<TreeSwap>& swap) {
    if (!swap) return "the only one";
    auto pair = [](VertexPair p) { return "{" + std::to_string(p.from) + "," + std::to_string(p.to) + "}"; };
    return pair(swap->added) + " instead of " + pair(swap->removed);
}

TEST(TreeVerdict, HandCheckedGraphs) {
    struct Case {
        const char* what;
        FileGraph graph;
        std::string verdict;
    };
    const Case cases[] = {
        {"the traced graph", {3, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}}}, "the only one"},
        {"one vertex", {1, {}}, "the only one"},
        {"one edge", {2, {{1, 2, 0}}}, "the only one"},
        // The tree grows {2,3}, then {2,1}: the tree edge is named as its row writes it.
        {"{1,3} as heavy as {1,2}", {3, {{1, 2, 5}, {1, 3, 5}, {2, 3, 4}}}, "{1,3} instead of {2,1}"},
        // The tree is {1,2}, {1,3}; on the path 2-1-3 both weigh 1, and {1,2} comes first from 2.
        {"all weights equal", {3, {{1, 2, 1}, {1, 3, 1}, {2, 3, 1}}}, "{2,3} instead of {1,2}"},
        // The tree is 3-1-2-4 with {1,3} = 1; on the path from 3 the heavy {1,2} comes before {2,4}.
        {"the first heaviest from the pair's owner, past the meeting vertex",
         {4, {{1, 2, 2}, {1, 3, 1}, {2, 4, 2}, {3, 4, 2}}},
         "{3,4} instead of {1,2}"},
        // The tree is {1,2}, {2,3}, {2,4}. The first pair outside it, {1,4}, is heavier than its path;
        // {3,4} ties with both edges of its path.
        {"a pair heavier than its path is passed over",
         {4, {{1, 2, 1}, {1, 4, 9}, {2, 3, 1}, {3, 4, 1}, {2, 4, 1}}},
         "{3,4} instead of {2,3}"},
        {"a tree edge typed twice is the same pair", {3, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}, {1, 2, 5}}}, "the only one"},
        {"a pair typed twice counts with its lighter weight, typed last",
         {3, {{1, 2, 4}, {1, 3, 4}, {2, 3, 9}, {2, 3, 4}}},
         "{2,3} instead of {1,2}"},
        {"a pair typed twice counts with its lighter weight, typed first",
         {3, {{1, 2, 4}, {1, 3, 4}, {2, 3, 4}, {2, 3, 9}}},
         "{2,3} instead of {1,2}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Graph built = graphOf(c.graph);
        const Grown tree = grow(built);
        ASSERT_TRUE(tree.spans);
        EXPECT_EQ(said(verdictOf(built, tree)), c.verdict);
    }
}

// --- every spanning tree of small graphs ------------------------------------

// The graph as a set of pairs, each with its lightest weight, in the order of their first entries: by lower
// vertex, then in typing order.
struct Pairs {
    std::vector<Pair> pairs;
    std::vector<uint32_t> weights;
};

Pairs pairsOf(const FileGraph& graph) {
    std::vector<TypedEdge> typed = graph.edges;
    std::stable_sort(typed.begin(), typed.end(), [](TypedEdge a, TypedEdge b) { return a.lower < b.lower; });
    Pairs result;
    for (const TypedEdge& e : typed) {
        const Pair pair{e.lower, e.higher};
        const auto at = std::find(result.pairs.begin(), result.pairs.end(), pair);
        if (at == result.pairs.end()) {
            result.pairs.push_back(pair);
            result.weights.push_back(e.weight);
        } else {
            uint32_t& weight = result.weights[at - result.pairs.begin()];
            weight = std::min<uint32_t>(weight, e.weight);
        }
    }
    return result;
}

bool spans(uint8_t n, const std::vector<Pair>& tree) {
    std::vector<uint8_t> part(n + 1);
    std::iota(part.begin(), part.end(), 0);
    auto find = [&](uint8_t v) {
        while (part[v] != v) v = part[v];
        return v;
    };
    for (const auto& [u, v] : tree) {
        if (find(u) == find(v)) return false;
        part[find(u)] = find(v);
    }
    return tree.size() + 1 == n;
}

uint32_t weightOf(const Pairs& graph, const std::vector<Pair>& tree) {
    uint32_t sum = 0;
    for (const Pair& p : tree) {
        sum += graph.weights[std::find(graph.pairs.begin(), graph.pairs.end(), p) - graph.pairs.begin()];
    }
    return sum;
}

// The least weight of a spanning tree, and how many spanning trees have it, by trying every n - 1 pairs.
struct Census {
    uint32_t least = UINT32_MAX;
    uint32_t count = 0;
};

Census censusOf(uint8_t n, const Pairs& graph) {
    Census census;
    std::vector<Pair> chosen;
    auto visit = [&](auto& self, std::size_t from) -> void {
        if (chosen.size() + 1 == n) {
            if (!spans(n, chosen)) return;
            const uint32_t weight = weightOf(graph, chosen);
            if (weight < census.least) census = {weight, 0};
            census.count += weight == census.least;
            return;
        }
        for (std::size_t i = from; i < graph.pairs.size(); ++i) {
            chosen.push_back(graph.pairs[i]);
            self(self, i + 1);
            chosen.pop_back();
        }
    };
    visit(visit, 0);
    return census;
}

Pair ordered(uint8_t a, uint8_t b) { return {std::min(a, b), std::max(a, b)}; }

// Whether swapping a tree pair for a pair outside the tree gives another spanning tree of the given weight.
bool swapKeepsWeight(uint8_t n, const Pairs& graph, std::vector<Pair> tree, Pair out, Pair in, uint32_t weight) {
    const auto at = std::find(tree.begin(), tree.end(), out);
    if (at == tree.end() || std::find(tree.begin(), tree.end(), in) != tree.end()) return false;
    *at = in;
    return spans(n, tree) && weightOf(graph, tree) == weight;
}

// The tree pairs on the path from a to b, in order from a.
std::vector<Pair> treePath(const std::vector<Pair>& tree, uint8_t a, uint8_t b) {
    std::vector<Pair> path;
    auto walk = [&](auto& self, uint8_t at, uint8_t from) -> bool {
        if (at == b) return true;
        for (const auto& [u, v] : tree) {
            const uint8_t next = u == at ? v : v == at ? u : 0;
            if (next == 0 || next == from) continue;
            path.push_back(ordered(u, v));
            if (self(self, next, at)) return true;
            path.pop_back();
        }
        return false;
    };
    walk(walk, a, 0);
    return path;
}

// A graph of up to maxVertices vertices, often with repeated pairs, its weights 0..3 so that ties abound.
FileGraph randomGraph(std::mt19937& rng, int maxVertices = 7) {
    auto pick = [&rng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    FileGraph graph{static_cast<uint8_t>(pick(1, maxVertices)), {}};
    const int n = graph.vertexCount;
    if (n == 1) return graph;
    const int edges = std::min<int>(pick(n - 1, n * (n - 1) / 2 + 3), MaxFileEdges);
    for (int i = 0; i < edges; ++i) {
        const auto lower = static_cast<uint8_t>(pick(1, n - 1));
        graph.edges.push_back({lower, static_cast<uint8_t>(pick(lower + 1, n)), static_cast<uint16_t>(pick(0, 3))});
    }
    return graph;
}

TEST(TreeVerdict, AgreesWithEverySpanningTreeOfSmallRandomGraphs) {
    std::mt19937 rng(9);
    uint32_t unique = 0;
    uint32_t swapped = 0;
    for (int round = 0; round < 600; ++round) {
        const FileGraph graph = randomGraph(rng);
        const uint8_t n = graph.vertexCount;
        const Graph built = graphOf(graph);
        const Grown grown = grow(built);
        if (!grown.spans) continue;

        const Pairs pairs = pairsOf(graph);
        std::vector<Pair> tree;
        for (const TreeEdge& e : grown.edges) tree.push_back(ordered(e.inTree, e.joining));
        const Census census = censusOf(n, pairs);
        SCOPED_TRACE(::testing::Message() << "round " << round << ", " << int(n) << " vertices, the graph "
                                          << ::testing::PrintToString(graphFileLines(graph)));
        ASSERT_EQ(weightOf(pairs, tree), census.least);

        const std::optional<TreeSwap> swap = verdictOf(built, grown);
        EXPECT_EQ(!swap.has_value(), census.count == 1) << census.count << " trees of weight " << census.least;
        if (!swap) {
            ++unique;
            continue;
        }
        ++swapped;
        // The pair added is written as its first entry: the lower vertex first.
        const Pair added{swap->added.from, swap->added.to};
        ASSERT_LT(added.first, added.second);
        EXPECT_TRUE(std::find(tree.begin(), tree.end(), added) == tree.end()) << said(swap);
        // The edge removed is written as its row.
        EXPECT_TRUE(std::any_of(grown.edges.begin(), grown.edges.end(), [&](const TreeEdge& e) {
            return VertexPair{e.inTree, e.joining} == swap->removed;
        })) << said(swap);
        const Pair removed = ordered(swap->removed.from, swap->removed.to);
        EXPECT_TRUE(swapKeepsWeight(n, pairs, tree, removed, added, census.least)) << said(swap);

        // No pair before it would do, and no edge nearer the pair's owner on the path.
        for (std::size_t i = 0; pairs.pairs[i] != added; ++i) {
            for (const Pair& out : tree) {
                EXPECT_FALSE(swapKeepsWeight(n, pairs, tree, out, pairs.pairs[i], census.least))
                    << said(swap) << ", but {" << int(pairs.pairs[i].first) << "," << int(pairs.pairs[i].second)
                    << "} instead of {" << int(out.first) << "," << int(out.second) << "} comes earlier";
            }
        }
        for (const Pair& nearer : treePath(tree, added.first, added.second)) {
            if (nearer == removed) break;
            EXPECT_FALSE(swapKeepsWeight(n, pairs, tree, nearer, added, census.least))
                << said(swap) << ", but {" << int(nearer.first) << "," << int(nearer.second) << "} is nearer";
        }
    }
    // Both answers are common enough to have been tried.
    EXPECT_GT(unique, 50u);
    EXPECT_GT(swapped, 50u);
}

// Too large to count their trees: a swap named must still give a spanning tree of the same weight, and
// with every weight different there is only one tree.
TEST(TreeVerdict, OnGraphsUpToSixtyVerticesASwapKeepsTheWeightAndDistinctWeightsGiveOneTree) {
    std::mt19937 rng(60);
    for (int round = 0; round < 200; ++round) {
        FileGraph graph = randomGraph(rng, 60);
        const uint8_t n = graph.vertexCount;
        SCOPED_TRACE(::testing::Message() << "round " << round << ", " << int(n) << " vertices");
        for (const bool distinct : {false, true}) {
            if (distinct) {
                for (std::size_t i = 0; i < graph.edges.size(); ++i) graph.edges[i].weight = static_cast<uint16_t>(i);
            }
            const Graph built = graphOf(graph);
            const Grown grown = grow(built);
            if (!grown.spans) continue;
            const std::optional<TreeSwap> swap = verdictOf(built, grown);
            if (distinct) {
                EXPECT_EQ(swap, std::nullopt) << said(swap);
                continue;
            }
            if (!swap) continue;
            const Pairs pairs = pairsOf(graph);
            std::vector<Pair> tree;
            for (const TreeEdge& e : grown.edges) tree.push_back(ordered(e.inTree, e.joining));
            EXPECT_TRUE(swapKeepsWeight(n, pairs, tree, ordered(swap->removed.from, swap->removed.to),
                                        {swap->added.from, swap->added.to}, weightOf(pairs, tree)))
                << said(swap);
        }
    }
}

}  // namespace
}  // namespace ostov
