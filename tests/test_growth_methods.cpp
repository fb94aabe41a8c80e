// Prim's growth from a vertex, Kruskal's, and the quiz's judgement of every
// pair at every step, held against a brute force over the graph's edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "graph/graph.h"
#include "graph/graph_file.h"
#include "search/growth_methods.h"
#include "search/growth_steps.h"

namespace ostov {
namespace {

constexpr uint32_t None = UINT32_MAX;

// The graph as its edges, in typing order (by lower vertex, then as typed),
// and the state of a growth: which vertices are in the tree, or in which
// tree of the forest each vertex is.
class BruteForce {
public:
    BruteForce(const Graph& built, const FileGraph& graph, GrowthMethod method, uint8_t start)
        : built_(built), n_(graph.vertexCount), method_(method), start_(start <= n_ ? start : 0) {
        typed_ = graph.edges;
        std::stable_sort(typed_.begin(), typed_.end(), [](TypedEdge a, TypedEdge b) { return a.lower < b.lower; });
        for (uint8_t v = 0; v <= MaxVertices; ++v) part_[v] = v;
        if (start_ != 0) inTree_[start_] = true;
    }

    uint32_t pairWeight(uint8_t a, uint8_t b) const {
        uint32_t weight = None;
        for (const TypedEdge& e : typed_) {
            if ((e.lower == a && e.higher == b) || (e.lower == b && e.higher == a))
                weight = std::min<uint32_t>(weight, e.weight);
        }
        return a == b ? None : weight;
    }

    bool treeEmpty() const { return method_ == GrowthMethod::Prim && start_ == 0 && taken_ == 0; }

    // Whether edge e may be taken now by the method's rule, without its weight.
    bool eligible(const TypedEdge& e) const {
        if (method_ == GrowthMethod::Kruskal) return part_[e.lower] != part_[e.higher];
        return treeEmpty() || inTree_[e.lower] != inTree_[e.higher];
    }

    uint32_t lightestEligible() const {
        uint32_t lightest = None;
        for (const TypedEdge& e : typed_) {
            if (eligible(e)) lightest = std::min<uint32_t>(lightest, e.weight);
        }
        return lightest;
    }

    // The method's own next edge: Prim's the lowest entry index among the
    // lightest eligible entries (each range read from the graph), Kruskal's
    // the earliest typed among the lightest.
    std::optional<TreeEdge> own() const {
        if (taken_ + 1u >= n_) return std::nullopt;
        const uint32_t lightest = lightestEligible();
        if (lightest == None) return std::nullopt;
        if (method_ == GrowthMethod::Kruskal) {
            for (const TypedEdge& e : typed_) {
                if (eligible(e) && e.weight == lightest) return TreeEdge{0, e.lower, e.higher, e.weight};
            }
        }
        for (uint8_t owner = 1; owner <= n_; ++owner) {
            for (const uint16_t k : built_.entriesOf(owner)) {
                const EdgeEntry entry = built_.entry(k);
                const bool leaves = treeEmpty() || (inTree_[owner] && !inTree_[entry.target]);
                if (leaves && entry.weight == lightest) return TreeEdge{k, owner, entry.target, entry.weight};
            }
        }
        return std::nullopt;
    }

    Judgement judge(uint8_t a, uint8_t b) const {
        const uint32_t weight = pairWeight(a, b);
        if (weight == None) return {AnswerVerdict::NoSuchEdge};
        if (method_ == GrowthMethod::Kruskal) {
            if (part_[a] == part_[b]) return {AnswerVerdict::ClosesCycle};
        } else {
            if (inTree_[a] && inTree_[b]) return {AnswerVerdict::BothInTree};
            if (!treeEmpty() && !inTree_[a] && !inTree_[b]) return {AnswerVerdict::NotTouchingTree};
        }
        if (weight > lightestEligible()) return {AnswerVerdict::LighterExists};
        const bool aFirst = method_ == GrowthMethod::Kruskal || treeEmpty() ? a < b : inTree_[a];
        return {AnswerVerdict::Right, {0, aFirst ? a : b, aFirst ? b : a, static_cast<uint16_t>(weight)}};
    }

    void take(uint8_t u, uint8_t v) {
        inTree_[u] = inTree_[v] = true;
        const uint8_t gone = part_[v];
        for (uint8_t x = 1; x <= n_; ++x) {
            if (part_[x] == gone) part_[x] = part_[u];
        }
        ++taken_;
    }

    // The weight of a minimum spanning forest of the graph, and of the tree of v's component alone.
    uint32_t forestWeight(uint8_t within = 0) const {
        std::vector<TypedEdge> sorted = typed_;
        std::stable_sort(sorted.begin(), sorted.end(), [](TypedEdge a, TypedEdge b) { return a.weight < b.weight; });
        std::array<uint8_t, MaxVertices + 1> part{};
        for (uint8_t v = 0; v <= MaxVertices; ++v) part[v] = v;
        std::vector<TypedEdge> forest;
        for (const TypedEdge& e : sorted) {
            if (part[e.lower] == part[e.higher]) continue;
            const uint8_t gone = part[e.higher];
            for (uint8_t x = 1; x <= n_; ++x) {
                if (part[x] == gone) part[x] = part[e.lower];
            }
            forest.push_back(e);
        }
        uint32_t weight = 0;
        for (const TypedEdge& e : forest) {
            if (within == 0 || part[e.lower] == part[within]) weight += e.weight;
        }
        return weight;
    }

private:
    const Graph& built_;
    uint8_t n_;
    GrowthMethod method_;
    uint8_t start_;
    std::vector<TypedEdge> typed_;
    std::array<bool, MaxVertices + 1> inTree_{};
    std::array<uint8_t, MaxVertices + 1> part_{};
    uint8_t taken_ = 0;
};

// Ties everywhere: few weights, repeated pairs, and now and then no tree to
// join the vertices, so that some graphs fall apart.
FileGraph tiedGraph(std::mt19937& rng, uint8_t n) {
    auto below = [&rng](uint32_t count) { return static_cast<uint32_t>(rng() % count); };
    constexpr uint16_t Weights[] = {0, 1, 1, 2, 3, 3, 7, 65535};
    FileGraph graph;
    graph.vertexCount = n;
    auto add = [&](uint8_t a, uint8_t b) {
        graph.edges.push_back({std::min(a, b), std::max(a, b), Weights[below(std::size(Weights))]});
    };
    const bool joined = below(4) != 0;
    for (uint8_t v = 2; v <= n; ++v) {
        if (joined || below(3) != 0) add(static_cast<uint8_t>(1 + below(v - 1)), v);
    }
    const uint32_t extra = n < 2 ? 0 : below(2u * n + 1);
    for (uint32_t i = 0; i < extra; ++i) {
        const auto a = static_cast<uint8_t>(1 + below(n));
        const auto b = static_cast<uint8_t>(1 + below(n));
        if (a != b) add(a, b);
        if (a != b && below(4) == 0) add(a, b);  // the same pair again
    }
    std::shuffle(graph.edges.begin(), graph.edges.end(), rng);
    return graph;
}

std::string named(uint8_t a, uint8_t b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }

// The tie a step tells, if any.
struct TieHeard final : GrowthSteps {
    void candidate(StepEdge) override {}
    void tied(uint16_t asLight, TieRule rule) override { heard = {asLight, rule}; }
    void step(StepEdge, StepReason) override {}
    void disconnected() override {}
    std::optional<std::pair<uint16_t, TieRule>> heard;
};

bool samePair(const TreeEdge& a, const TreeEdge& b) {
    return (a.inTree == b.inTree && a.joining == b.joining) || (a.inTree == b.joining && a.joining == b.inTree);
}

void growAgainstBruteForce(std::mt19937& rng, const FileGraph& graph, GrowthMethod method, uint8_t start) {
    const Graph built = graphOf(graph);
    const uint8_t n = graph.vertexCount;
    BruteForce reference(built, graph, method, start);
    withGrowth(method, built, start, [&](Growth& growth) {
        // Numbers a student may type: every vertex, and one past the graph.
        const uint8_t highest = std::min<uint8_t>(n + 1, MaxVertices);
        for (uint8_t step = 1;; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const std::optional<TreeEdge> own = growth.peek();
            const std::optional<TreeEdge> expected = reference.own();
            ASSERT_EQ(own.has_value(), expected.has_value());
            if (!own) break;
            EXPECT_EQ(own->inTree, expected->inTree);
            EXPECT_EQ(own->joining, expected->joining);
            EXPECT_EQ(own->weight, expected->weight);
            if (method == GrowthMethod::Prim) {
                EXPECT_EQ(own->entry, expected->entry);
            }

            std::vector<TreeEdge> right;
            for (uint8_t a = 1; a <= highest; ++a) {
                for (uint8_t b = 1; b <= highest; ++b) {
                    const Judgement got = growth.judge(a, b);
                    const Judgement want = reference.judge(a, b);
                    ASSERT_EQ(got.verdict, want.verdict) << named(a, b);
                    if (got.verdict != AnswerVerdict::Right) continue;
                    EXPECT_EQ(got.edge.inTree, want.edge.inTree) << named(a, b);
                    EXPECT_EQ(got.edge.joining, want.edge.joining) << named(a, b);
                    EXPECT_EQ(got.edge.weight, want.edge.weight) << named(a, b);
                    EXPECT_EQ(built.entry(got.edge.entry), (EdgeEntry{got.edge.joining, got.edge.weight}))
                        << named(a, b);
                    right.push_back(got.edge);
                }
            }
            // The own choice is among the right ones; the growth goes on with any of them.
            ASSERT_TRUE(std::any_of(right.begin(), right.end(), [&](const TreeEdge& e) {
                return e.inTree == own->inTree && e.joining == own->joining;
            }));
            const TreeEdge taken = right[rng() % right.size()];
            // Each pair is right both ways round. The tie is told where there are more than one, and its
            // rule: the named one where it is not the method's own, Prim's lowest tree vertex where
            // another vertex of the tree had one as light, else the first typed.
            const auto asLight = static_cast<uint16_t>(right.size() / 2);
            const bool fromOtherVertices =
                method == GrowthMethod::Prim && !reference.treeEmpty() &&
                std::any_of(right.begin(), right.end(), [&](const TreeEdge& e) { return e.inTree != own->inTree; });
            const TieRule rule = !samePair(taken, *own) ? TieRule::Named
                                 : fromOtherVertices    ? TieRule::LowestTreeVertex
                                                        : TieRule::FirstTyped;
            TieHeard tie;
            growth.take(taken, &tie);
            if (asLight > 1) {
                EXPECT_EQ(tie.heard, (std::pair{asLight, rule})) << named(taken.inTree, taken.joining);
            } else {
                EXPECT_FALSE(tie.heard) << named(taken.inTree, taken.joining);
            }
            reference.take(taken.inTree, taken.joining);
        }
        // Whichever of the lightest edges were taken, the tree (or forest) is a minimum one.
        const bool forest = method == GrowthMethod::Kruskal;
        const Tree& tree = growth.tree();
        const uint8_t within = forest                     ? 0
                               : start >= 1 && start <= n ? start
                               : tree.edges().empty()     ? 0
                                                          : tree.edges()[0].inTree;
        if (!forest && within == 0) {
            EXPECT_EQ(tree.totalWeight(), 0u);
        } else {
            EXPECT_EQ(tree.totalWeight(), reference.forestWeight(within));
        }
        const NeighbourSets sets = tree.neighbourSets();
        uint32_t sizes = 0;
        for (uint8_t v = 1; v <= n; ++v) {
            for (uint8_t w = 1; w <= n; ++w) sizes += sets[v].contains(w);
        }
        EXPECT_EQ(sizes, 2u * tree.edges().size());
    });
    EXPECT_EQ(built, graphOf(graph)) << "no growth changes the graph";
}

TEST(GrowthMethods, EveryAnswerAtEveryStepAgreesWithABruteForce) {
    std::mt19937 rng(14);
    for (int graphNumber = 0; graphNumber < 300; ++graphNumber) {
        const auto n = static_cast<uint8_t>(graphNumber < 280 ? 1 + rng() % 12 : 13 + rng() % 48);
        const FileGraph graph = tiedGraph(rng, n);
        const auto start = static_cast<uint8_t>(rng() % (n + 2));  // 0: from the lightest edge; n + 1: missing
        SCOPED_TRACE("graph " + std::to_string(graphNumber) + ", " + std::to_string(n) + " vertices, start " +
                     std::to_string(start));
        {
            SCOPED_TRACE("Prim");
            ASSERT_NO_FATAL_FAILURE(growAgainstBruteForce(rng, graph, GrowthMethod::Prim, start));
        }
        {
            SCOPED_TRACE("Kruskal");
            ASSERT_NO_FATAL_FAILURE(growAgainstBruteForce(rng, graph, GrowthMethod::Kruskal, 0));
        }
    }
}

}  // namespace
}  // namespace ostov
