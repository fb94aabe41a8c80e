#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "graph/one_based.h"
#include "graph/vertex_set.h"

namespace ostov {

inline constexpr uint8_t MaxVertices = 60;
inline constexpr uint16_t EdgeCapacity = 3540;  // 60 x 59: every ordered pair
// Each typed edge brings its mirror, so half the list is what one graph may type.
inline constexpr uint16_t MaxTypedEdges = EdgeCapacity / 2;
// No entry: entries are numbered from 1.
inline constexpr uint16_t NoEntry = 0;

// One directed entry of the edge list; its source is the vertex whose
// entry range holds it.
struct EdgeEntry {
    uint8_t target = 0;
    uint16_t weight = 0;
    friend constexpr bool operator==(EdgeEntry, EdgeEntry) = default;
};

// An edge as it was typed, for its lower vertex.
struct TypedEdge {
    uint8_t lower = 0;
    uint8_t higher = 0;
    uint16_t weight = 0;
    friend constexpr bool operator==(TypedEdge, TypedEdge) = default;
};

using NeighbourSets = OneBased<VertexSet, MaxVertices>;

// The indices of a run of entries, first up to one before past, in order.
class EntryIndices {
public:
    class Iterator {
    public:
        explicit Iterator(uint16_t k) : k_(k) {}
        uint16_t operator*() const { return k_; }
        Iterator& operator++() {
            ++k_;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        uint16_t k_;
    };

    EntryIndices(uint16_t first, uint16_t past) : first_(first), past_(past < first ? first : past) {}
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(past_); }
    bool empty() const { return first_ == past_; }
    uint16_t front() const { return first_; }

private:
    uint16_t first_;
    uint16_t past_;
};

// One graph, as typed: nothing changes it once it is built (GraphBuilder is
// the one way to make one). Every edge is held twice in the edge list, once
// from each end. The entries of vertex v form its range: first the mirrors of
// the edges typed for lower vertices (by lower vertex, then in typing order),
// then the edges typed for v, in typing order.
class Graph {
public:
    // The graph of no vertices.
    Graph() = default;

    uint8_t vertexCount() const { return vertexCount_; }
    uint16_t entryCount() const { return static_cast<uint16_t>(firstEdge_[vertexCount_ + 1] - 1); }
    // Entry k, 1..entryCount().
    const EdgeEntry& entry(uint16_t k) const { return edges_[k]; }
    // The indices of v's entries, in list order; none for a number outside 1..n.
    EntryIndices entriesOf(uint8_t v) const {
        if (v < 1 || v > vertexCount_) return {1, 1};
        return {firstEdge_[v], firstEdge_[v + 1]};
    }
    // The vertex whose range holds entry k (1..entryCount()).
    uint8_t entryOwner(uint16_t k) const;
    // The lightest entry of from's range whose target is to (the lowest index
    // among equally light ones), or NoEntry. Every entry has its mirror, so
    // its weight is the pair's lightest either way round.
    uint16_t lightestEntry(uint8_t from, uint8_t to) const;
    // The lightest weight typed for the pair, either way round; nothing
    // for a pair the graph does not join.
    std::optional<uint16_t> lightestWeight(uint8_t a, uint8_t b) const;
    // The neighbours of every vertex: b in neighbourSets()[a] when the pair
    // was typed, and a in neighbourSets()[b].
    const NeighbourSets& neighbourSets() const { return adjacency_; }

    friend bool operator==(const Graph&, const Graph&) = default;

private:
    friend class GraphBuilder;

    uint8_t vertexCount_ = 0;
    OneBased<EdgeEntry, EdgeCapacity> edges_{};
    // firstEdge_[n + 1] is one past the last entry: every range is closed.
    OneBased<uint16_t, MaxVertices + 1> firstEdge_{{1}};
    NeighbourSets adjacency_{};
};

// Collects the edges typed for a graph, then builds it. All room is fixed,
// so that typing a graph allocates nothing.
class GraphBuilder {
public:
    // vertexCount: 1..60.
    explicit GraphBuilder(uint8_t vertexCount);

    uint8_t vertexCount() const { return vertexCount_; }
    // Whether another edge would not fit.
    bool full() const { return count_ == MaxTypedEdges; }
    // An edge typed for `lower` to `higher` (lower < higher <= n), after the
    // ones typed before it. Ignored when full.
    void add(TypedEdge edge);
    Graph build() const;

private:
    uint8_t vertexCount_;
    uint16_t count_ = 0;
    std::array<TypedEdge, MaxTypedEdges> typed_{};
};

}  // namespace ostov
