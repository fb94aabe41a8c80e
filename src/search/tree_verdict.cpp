#include "search/tree_verdict.h"

#include <algorithm>
#include <array>
#include <utility>

#include "search/kruskal_growth.h"

namespace ostov {
namespace {

constexpr uint8_t NoEdge = UINT8_MAX;

// The tree hung from the owner of its first edge: the edge to each vertex's
// parent, and how far down each vertex hangs. Vertices outside the tree have
// no parent edge and are not reached.
class HungTree {
public:
    explicit HungTree(std::span<const TreeEdge> tree, uint8_t vertexCount) : tree_(tree) {
        parentEdge_.fill(NoEdge);
        for (std::size_t i = 0; i < tree_.size() && i < NoEdge; ++i) {
            const TreeEdge& edge = tree_[i];
            auto isVertex = [vertexCount](uint8_t v) { return v >= 1 && v <= vertexCount; };
            if (!isVertex(edge.inTree) || !isVertex(edge.joining)) continue;
            if (i == 0) reached_[edge.inTree] = true;
            // An edge that does not join a new vertex to the tree so far is not one the growth gives.
            if (!reached_[edge.inTree] || reached_[edge.joining]) continue;
            reached_[edge.joining] = true;
            parentEdge_[edge.joining] = static_cast<uint8_t>(i);
            depth_[edge.joining] = static_cast<uint8_t>(depth_[edge.inTree] + 1);
        }
    }

    bool reached(uint8_t v) const { return reached_[v]; }

    bool hasEdge(uint8_t u, uint8_t v) const { return isParent(u, v) || isParent(v, u); }

    // The first of the heaviest edges on the path from a to b, counted from a.
    const TreeEdge& firstHeaviestOnPath(uint8_t a, uint8_t b) const {
        // From a the path climbs to where it meets b's climb, then goes down
        // to b: on a's side the first heaviest met keeps its place, on b's
        // side (climbed from b) the last one met comes first.
        uint8_t fromA = NoEdge;
        uint8_t fromB = NoEdge;
        while (a != b) {
            if (depth_[a] >= depth_[b]) {
                const uint8_t i = parentEdge_[a];
                if (fromA == NoEdge || weight(i) > weight(fromA)) fromA = i;
                a = tree_[i].inTree;
            } else {
                const uint8_t i = parentEdge_[b];
                if (fromB == NoEdge || weight(i) >= weight(fromB)) fromB = i;
                b = tree_[i].inTree;
            }
        }
        if (fromA == NoEdge) return tree_[fromB];
        if (fromB == NoEdge) return tree_[fromA];
        return tree_[weight(fromA) >= weight(fromB) ? fromA : fromB];
    }

private:
    bool isParent(uint8_t parent, uint8_t child) const {
        return parentEdge_[child] != NoEdge && tree_[parentEdge_[child]].inTree == parent;
    }
    uint16_t weight(uint8_t i) const { return tree_[i].weight; }

    std::span<const TreeEdge> tree_;
    std::array<uint8_t, MaxVertices + 1> parentEdge_{};
    std::array<uint8_t, MaxVertices + 1> depth_{};
    std::array<bool, MaxVertices + 1> reached_{};
};

}  // namespace

std::optional<TreeSwap> sameLengthSwap(const Graph& graph, std::span<const TreeEdge> tree) {
    const uint8_t n = graph.vertexCount();
    const HungTree hung(tree, n);
    std::array<VertexSet, MaxVertices + 1> seen{};
    for (uint8_t u = 1; u <= n; ++u) {
        for (const uint16_t k : graph.entriesOf(u)) {
            const uint8_t v = graph.entry(k).target;
            if (seen[u].contains(v)) continue;
            seen[u].add(v);
            seen[v].add(u);
            if (!hung.reached(u) || !hung.reached(v) || hung.hasEdge(u, v)) continue;
            const TreeEdge& heaviest = hung.firstHeaviestOnPath(u, v);
            // The tree is minimum, so no pair outside it is lighter than the heaviest edge of its path.
            if (graph.lightestWeight(u, v) == heaviest.weight) {
                return TreeSwap{{u, v}, {heaviest.inTree, heaviest.joining}};
            }
        }
    }
    return std::nullopt;
}

std::optional<TreeSwap> sameLengthSwap(const Graph& graph, const Tree& tree, GrowthMethod method) {
    if (method == GrowthMethod::Prim) return sameLengthSwap(graph, tree.edges());
    std::array<TreeEdge, MaxVertices - 1> hung{};
    const uint8_t count = hangFromFirstEdge(tree.edges(), hung);
    std::optional<TreeSwap> swap = sameLengthSwap(graph, {hung.data(), count});
    if (swap && swap->removed.from > swap->removed.to) std::swap(swap->removed.from, swap->removed.to);
    return swap;
}

}  // namespace ostov
