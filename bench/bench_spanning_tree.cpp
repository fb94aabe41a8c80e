/*
 * Times finding a minimum spanning tree on one complete graph with random weights in three ways:
 * the program's own search, Boost's Prim as a yardstick, and the whole program driven by scripted
 * keys. The same weight table feeds a built graph, a Boost graph and a string of typed keys, so
 * the timings concern the same edges. The last benchmark also compares the graph the program
 * reports with the one built directly, and gives up if they differ.
 */
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/prim_minimum_spanning_tree.hpp>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "driver/run_program.h"
#include "graph/graph.h"
#include "graphics/graphics.h"
#include "report/spanning_tree.h"
#include "support/recorded_display.h"
#include "support/scripted_keyboard.h"

namespace ostov {
namespace {

constexpr uint8_t Vertices = MaxVertices;

// Random weights of the complete graph, weights[v][w] for v < w.
std::vector<std::vector<uint16_t>> completeWeights() {
    // The fixed seed makes each call return the same weights, so benchmarks that call this
    // separately still work on the same graph.
    std::mt19937 rng(60);
    std::uniform_int_distribution<int> weight(0, 65535);
    // Vertices count from 1, hence the extra row and column; index 0 and the cells with v >= w
    // stay 0.
    std::vector<std::vector<uint16_t>> weights(Vertices + 1, std::vector<uint16_t>(Vertices + 1));
    for (uint8_t v = 1; v <= Vertices; ++v) {
        for (uint8_t w = v + 1; w <= Vertices; ++w) weights[v][w] = static_cast<uint16_t>(weight(rng));
    }
    return weights;
}

// The graph the dialog builds when every pair is typed in order.
Graph completeGraph(const std::vector<std::vector<uint16_t>>& weights) {
    GraphBuilder builder(Vertices);
    for (uint8_t v = 1; v <= Vertices; ++v) {
        for (uint8_t w = v + 1; w <= Vertices; ++w) builder.add({v, w, weights[v][w]});
    }
    return builder.build();
}

void BM_FindSpanningTreeComplete60(benchmark::State& state) {
    const Graph graph = completeGraph(completeWeights());
    testing::ScriptedKeyboard keys;
    Console console(keys);
    for (auto _ : state) {
        const Tree tree = findSpanningTree(console, graph);
        benchmark::DoNotOptimize(tree);
        benchmark::DoNotOptimize(console.screen());
    }
}
BENCHMARK(BM_FindSpanningTreeComplete60);

void BM_BoostPrimComplete60(benchmark::State& state) {
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                        boost::property<boost::edge_weight_t, uint32_t>>;
    const auto weights = completeWeights();
    Graph graph(Vertices);
    for (uint8_t v = 1; v <= Vertices; ++v) {
        // Boost numbers its vertices from 0, so the edge 1-2 here becomes 0-1 there.
        for (uint8_t w = v + 1; w <= Vertices; ++w) boost::add_edge(v - 1u, w - 1u, uint32_t{weights[v][w]}, graph);
    }
    std::vector<Graph::vertex_descriptor> predecessor(Vertices);
    for (auto _ : state) {
        boost::prim_minimum_spanning_tree(graph, predecessor.data());
        benchmark::DoNotOptimize(predecessor.data());
    }
}
BENCHMARK(BM_BoostPrimComplete60);

// The whole program on that graph: Enter at the start menu, the count, a key
// at the instructions, each neighbour with its weight on a line, Esc at both
// draw prompts and at the continue menu.
std::string completePassKeys(const std::vector<std::vector<uint16_t>>& weights) {
    std::string keys = "\r" + std::to_string(Vertices) + "\r ";
    // Each edge is typed once, under its lower vertex, so the last vertex has no list of its own.
    // The 0 after each list ends it: for v = Vertices - 1 that is one neighbour line, then 0.
    for (uint8_t v = 1; v < Vertices; ++v) {
        for (uint8_t w = v + 1; w <= Vertices; ++w) {
            keys += std::to_string(w) + " " + std::to_string(weights[v][w]) + "\r";
        }
        keys += "0\r";
    }
    return keys + "\x1b\x1b\x1b";
}

// Keeps the graph of the last pass reported.
struct LastGraph final : PassHooks {
    Graph graph;
    void passBegins() override {}
    ReportRows* reportRows() override { return nullptr; }
    void passReported(const Graph& reported) override { graph = reported; }
};

void BM_RunProgramComplete60(benchmark::State& state) {
    const auto weights = completeWeights();
    const std::string typed = completePassKeys(weights);
    const Graph expected = completeGraph(weights);
    LastGraph last;
    for (auto _ : state) {
        state.PauseTiming();
        // A run uses up its keys, so every iteration needs a new keyboard and console, set up with
        // the clock stopped.
        testing::ScriptedKeyboard keys(typed);
        Console console(keys);
        testing::RecordedDisplay display;
        graphics::Graphics graphics(console, display);
        state.ResumeTiming();
        runProgram(console, graphics, &last);
        benchmark::DoNotOptimize(last.graph);
        // Keys left over mean the program ended before reading the whole script. SkipWithError
        // does not leave the loop by itself, hence the break.
        if (keys.keysLeft() != 0 || last.graph != expected) {
            state.SkipWithError("the scripted pass did not type the complete graph");
            break;
        }
    }
}
BENCHMARK(BM_RunProgramComplete60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostov
