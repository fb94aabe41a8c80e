/*
 * Gathers typed edges, lays them out as one list of directed entries cut into a range per vertex,
 * and looks entries up in it. build sorts by lower vertex first, since both halves of a range take
 * their order from that. The lookups rely on the bounds in firstEdge_, which never descend.
 */
#include "graph/graph.h"

#include <cassert>

namespace ostov {

uint8_t Graph::entryOwner(uint16_t k) const {
    assert(k >= 1 && k <= entryCount() && "no range holds the entry");
    for (uint8_t v = 1; v <= vertexCount_; ++v) {
        // An empty range ends where it starts and is passed over: with firstEdge_ 1, 3, 3, 5,
        // entry 3 belongs to vertex 3, not 2.
        if (firstEdge_[v + 1] > k) return v;
    }
    return 0;
}

uint16_t Graph::lightestEntry(uint8_t from, uint8_t to) const {
    if (from == to || to < 1 || to > vertexCount_) return NoEntry;
    uint16_t chosen = NoEntry;
    for (const uint16_t k : entriesOf(from)) {
        if (edges_[k].target != to) continue;
        if (chosen == NoEntry || edges_[k].weight < edges_[chosen].weight) chosen = k;
    }
    return chosen;
}

std::optional<uint16_t> Graph::lightestWeight(uint8_t a, uint8_t b) const {
    const uint16_t k = lightestEntry(a, b);
    if (k == NoEntry) return std::nullopt;
    return edges_[k].weight;
}

GraphBuilder::GraphBuilder(uint8_t vertexCount) : vertexCount_(vertexCount) {
    assert(vertexCount >= 1 && vertexCount <= MaxVertices);
}

void GraphBuilder::add(TypedEdge edge) {
    assert(edge.lower >= 1 && edge.lower < edge.higher && edge.higher <= vertexCount_);
    if (full()) return;
    typed_[count_++] = edge;
}

Graph GraphBuilder::build() const {
    // The edges by lower vertex, each vertex's in typing order: a counting sort.
    std::array<uint16_t, MaxVertices + 2> start{};
    // Counted one slot up, so that the sums give each vertex's first place: lower vertices 1, 1, 3
    // make start[1] = 0, start[2] = start[3] = 2 and start[4] = 3.
    for (uint16_t i = 0; i < count_; ++i) ++start[typed_[i].lower + 1];
    for (uint8_t v = 1; v <= MaxVertices; ++v) start[v + 1] = static_cast<uint16_t>(start[v + 1] + start[v]);
    std::array<TypedEdge, MaxTypedEdges> byLower{};
    // A copy moves on as edges are placed; start itself must stay, as it bounds each vertex's own
    // edges below.
    std::array<uint16_t, MaxVertices + 2> next = start;
    for (uint16_t i = 0; i < count_; ++i) byLower[next[typed_[i].lower]++] = typed_[i];

    Graph graph;
    graph.vertexCount_ = vertexCount_;
    uint16_t nextEdge = 1;
    for (uint8_t v = 1; v <= vertexCount_; ++v) {
        graph.firstEdge_[v] = nextEdge;
        for (uint16_t i = 0; i < count_; ++i) {
            if (byLower[i].higher == v) graph.edges_[nextEdge++] = {byLower[i].lower, byLower[i].weight};
        }
        for (uint16_t i = start[v]; i < start[v + 1]; ++i) {
            graph.edges_[nextEdge++] = {byLower[i].higher, byLower[i].weight};
            graph.adjacency_[v].add(byLower[i].higher);
            graph.adjacency_[byLower[i].higher].add(v);
        }
    }
    graph.firstEdge_[vertexCount_ + 1] = nextEdge;
    return graph;
}

}  // namespace ostov
