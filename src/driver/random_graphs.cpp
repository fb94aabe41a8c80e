/*
 * Makes repeatable random graphs: RandomGraphs keeps one GraphDraws, whose state runs on from
 * graph to graph, and randomGraph takes its numbers from it. Adding, removing or reordering a draw
 * therefore changes every graph that a seed gives from there on.
 */
#include "driver/random_graphs.h"

#include <array>
#include <numeric>
#include <random>
#include <utility>

namespace ostov {

uint64_t GraphDraws::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

uint32_t GraphDraws::upTo(uint32_t count) {
    // 2^64 mod count draws at the bottom are the ones a plain modulo would favour.
    const uint64_t unfair = (0 - uint64_t{count}) % count;
    // With count 10, unfair is 6: draws 0 to 5 are repeated, and the values left divide evenly
    // into ten remainders.
    uint64_t draw = next();
    while (draw < unfair) draw = next();
    return static_cast<uint32_t>(draw % count) + 1;
}

FileGraph randomGraph(uint8_t vertexCount, GraphDraws& draws) {
    const uint32_t n = vertexCount;
    FileGraph graph;
    graph.vertexCount = vertexCount;
    std::array<uint8_t, MaxVertices + 1> order{};
    std::iota(order.begin(), order.end(), uint8_t{0});
    for (uint32_t i = n; i >= 2; --i) std::swap(order[i], order[draws.upTo(i)]);

    std::array<std::array<bool, MaxVertices + 1>, MaxVertices + 1> joined{};
    const auto join = [&](uint8_t u, uint8_t v) {
        joined[u][v] = joined[v][u] = true;
        graph.edges.push_back({std::min(u, v), std::max(u, v), 0});
    };
    // Each vertex joins one placed before it, so these n - 1 edges already connect the graph.
    for (uint32_t p = 2; p <= n; ++p) join(order[p], order[draws.upTo(p - 1)]);
    // The cap on pairs lets the loop below end: 3 vertices want 4 edges but have only 3 pairs,
    // while 5 vertices get 8 of 10.
    const std::size_t wanted = std::min<std::size_t>(2 * (n - 1), n * (n - 1) / 2);
    while (graph.edges.size() < wanted) {
        const auto u = static_cast<uint8_t>(draws.upTo(n));
        const auto v = static_cast<uint8_t>(draws.upTo(n));
        if (u != v && !joined[u][v]) join(u, v);
    }
    for (TypedEdge& edge : graph.edges) edge.weight = static_cast<uint16_t>(draws.upTo(99));
    return graph;
}

std::string RandomGraphs::options() const {
    // The seed is written out even when the system chose it, so such a run can be repeated too.
    return "--random " + std::to_string(vertexCount_) + " --seed " + std::to_string(seed_);
}

uint64_t systemSeed() {
    std::random_device source;
    return (uint64_t{source()} << 32) ^ source();
}

}  // namespace ostov
