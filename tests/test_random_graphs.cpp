/*
 * Checks that a seed fixes the random graphs exactly, that a saved pass records where its graph
 * came from, and that option values arrive in the pass options or are refused with an exact
 * message. The graph tests go from single draws, through draws reduced to a range, up to whole
 * graphs, so a failure low down explains those above it. The option tests feed the command line
 * parser through a small helper and the link parser directly; both return a CommandLine whose
 * command tells whether to read its pass options or its error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "driver/command_line.h"
#include "driver/pass_record.h"
#include "driver/random_graphs.h"
#include "graph/graph_file.h"

namespace ostov {
namespace {

TEST(RandomGraphs, TheGeneratorIsSplitMix64) {
    // The published first outputs for seed 0.
    GraphDraws draws(0);
    // These are consecutive outputs of one generator, each call advancing its state, so the three
    // checks must stay in this order.
    EXPECT_EQ(draws.next(), 0xE220A8397B1DCDAFu);
    EXPECT_EQ(draws.next(), 0x6E789E6AA1B965F4u);
    EXPECT_EQ(draws.next(), 0x06C45D188009454Fu);
}

TEST(RandomGraphs, TheReductionStaysInItsRangeAndReachesBothEnds) {
    // The seed is fixed, so the draws repeat on every run and the check for reached values cannot
    // fail by chance.
    GraphDraws draws(7);
    for (const uint32_t count : {1u, 2u, 3u, 59u, 60u, 99u}) {
        // Values start at 1, so the slot at index 0 stays unused and the count below begins one
        // past it.
        std::vector<bool> seen(count + 1, false);
        for (int i = 0; i < 4000; ++i) {
            const uint32_t value = draws.upTo(count);
            // The range checks are fatal because the value indexes the vector next; a draw outside
            // 1..count must end the test first.
            ASSERT_GE(value, 1u);
            ASSERT_LE(value, count);
            seen[value] = true;
        }
        // Every value from 1 to count must have turned up, not only the two ends. With the largest
        // count, 99, each value is expected about 40 times in 4000 draws.
        EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), count) << count;
    }
}

// The first graphs of one seed, edge for edge: the same on every machine.
TEST(RandomGraphs, SeedFiveGivesTheseGraphs) {
    RandomGraphs twelve(12, 5);
    // Twelve vertices give 2 * 11 = 22 edges. The first eleven, down to {3, 7, 5}, already join
    // all twelve vertices; the other eleven add cycles. The order of the edges is compared too.
    const std::vector<TypedEdge> first = {
        {2, 8, 77},   {2, 9, 12}, {9, 11, 62}, {7, 11, 19}, {2, 10, 24}, {1, 10, 10}, {6, 9, 52}, {6, 12, 82},
        {2, 4, 21},   {4, 5, 48}, {3, 7, 5},   {1, 4, 80},  {4, 12, 72}, {6, 11, 44}, {3, 8, 96}, {4, 10, 37},
        {11, 12, 34}, {4, 7, 35}, {4, 9, 56},  {8, 10, 79}, {6, 8, 63},  {4, 8, 56},
    };
    // The second graph comes from the same object without reseeding, so it depends on the first
    // call having been made.
    const std::vector<TypedEdge> second = {
        {3, 6, 28},  {1, 3, 3},  {1, 10, 94}, {1, 5, 12},   {2, 10, 94}, {6, 11, 35},  {4, 10, 62}, {3, 7, 63},
        {1, 8, 65},  {3, 9, 94}, {4, 12, 13}, {10, 12, 71}, {7, 8, 99},  {3, 12, 81},  {4, 7, 90},  {3, 11, 86},
        {7, 10, 45}, {8, 9, 87}, {5, 12, 31}, {2, 4, 56},   {4, 5, 16},  {10, 11, 88},
    };
    EXPECT_EQ(twelve.next(), (FileGraph{12, first}));
    EXPECT_EQ(twelve.next(), (FileGraph{12, second}));
    // After two graphs the options still give the seed the object was built with, so they
    // reproduce the series from its start.
    EXPECT_EQ(twelve.options(), "--random 12 --seed 5");
    RandomGraphs four(4, 5);
    // Four vertices have only 4 * 3 / 2 = 6 pairs, the same as 2 * 3, so the graph is complete;
    // its first three edges form the tree, a star around vertex 4.
    EXPECT_EQ(four.next(), (FileGraph{4, {{1, 4, 72}, {2, 4, 44}, {3, 4, 96}, {2, 3, 37}, {1, 2, 34}, {1, 3, 35}}}));
}

// Whatever the seed: connected, 2(n - 1) distinct pairs (all of them when
// fewer), weights 1..99, the first n - 1 edges a tree.
TEST(RandomGraphs, EverySizeGivesAConnectedGraphOfDistinctPairs) {
    for (uint8_t n = 1; n <= 60; ++n) {
        SCOPED_TRACE(std::to_string(n) + " vertices");
        // Each size gets its own seed, all close to the top of the 64-bit range.
        RandomGraphs graphs(n, UINT64_MAX - n);
        const FileGraph graph = graphs.next();
        ASSERT_EQ(graph.vertexCount, n);
        const std::size_t pairs = n * (n - 1u) / 2;
        // The pair count is the smaller bound up to three vertices: 3 vertices give min(4, 3) = 3
        // edges, 5 give min(8, 10) = 8. A single vertex gives no edges.
        EXPECT_EQ(graph.edges.size(), std::min<std::size_t>(2u * (n - 1), pairs));
        std::vector<std::vector<bool>> joined(n + 1u, std::vector<bool>(n + 1u, false));
        // A label for each vertex's connected part, at first its own number; two vertices are
        // connected by the tree edges so far exactly when their labels are equal.
        std::vector<uint8_t> part(n + 1u);
        for (uint8_t v = 0; v <= n; ++v) part[v] = v;
        for (std::size_t i = 0; i < graph.edges.size(); ++i) {
            const TypedEdge e = graph.edges[i];
            // Fatal, since both ends are used as indices below. With lower < higher a pair has one
            // spelling, so one cell of the table is enough to catch a repeat.
            ASSERT_TRUE(e.lower >= 1 && e.lower < e.higher && e.higher <= n);
            EXPECT_TRUE(e.weight >= 1 && e.weight <= 99);
            EXPECT_FALSE(joined[e.lower][e.higher]);
            joined[e.lower][e.higher] = true;
            // True for the first n - 1 edges. That many edges without a cycle on n vertices form a
            // spanning tree, so connectedness needs no check of its own.
            if (i + 1 < n) {
                EXPECT_NE(part[e.lower], part[e.higher]) << "edge " << i + 1 << " closes a cycle";
                // The label is copied first because the loop overwrites it while merging. After
                // edge {1, 2} from the initial labels, gone is 2 and vertex 2 takes label 1.
                const uint8_t gone = part[e.higher];
                for (uint8_t& p : part) p = p == gone ? part[e.lower] : p;
            }
        }
    }
}

TEST(RandomGraphs, TheSavedPassNamesWhereItsGraphCameFrom) {
    const FileGraph graph{2, {{1, 2, 5}}};
    // The graph's own lines, the vertex count and then one edge per line, stay bare, while the
    // heading and the report text get a leading "# ". A blank line closes the record.
    EXPECT_EQ(passRecord(3, "2024-09-02 08:30:00", graph, "Ребро {1,2} имеет длину 5\n",
                         "случайный граф 2: --random 2 --seed 8421"),
              "# Проход 3, 2024-09-02 08:30:00, случайный граф 2: --random 2 --seed 8421\n"
              "2\n1 2 5\n"
              "# Ребро {1,2} имеет длину 5\n\n");
}

// Puts a program name in front, as in a real argument array, so the options begin at index 1. The
// vector is taken by value, so the caller's list keeps its contents.
CommandLine parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "ostov");
    return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(ExerciseOptions, ValuesReachThePassOptions) {
    // Mixes both spellings, a value after "=" and a value as the next argument, and uses the
    // largest seed that fits in 64 bits.
    const CommandLine line = parse({"--quiz", "--start=7", "--random", "12", "--seed", "18446744073709551615"});
    ASSERT_EQ(line.command, Command::Run) << line.error;
    EXPECT_TRUE(line.pass.quiz);
    // No method was given here, so this also pins Prim as the default.
    EXPECT_EQ(line.pass.method, GrowthMethod::Prim);
    EXPECT_EQ(line.pass.start, 7);
    EXPECT_EQ(line.pass.randomVertices, 12);
    EXPECT_EQ(line.pass.seed, UINT64_MAX);
    const CommandLine kruskal = parse({"--method", "kruskal", "--random", "60", "--seed=0"});
    ASSERT_EQ(kruskal.command, Command::Run) << kruskal.error;
    EXPECT_EQ(kruskal.pass.method, GrowthMethod::Kruskal);
    EXPECT_EQ(kruskal.pass.seed, 0u);
    const CommandLine plain = parse({"--method=prim"});
    EXPECT_EQ(plain.command, Command::Run);
    // Zero stands for an option that was not given; it cannot be confused with a typed value,
    // since both options accept only 1 to 60.
    EXPECT_EQ(plain.pass.start, 0);
    EXPECT_EQ(plain.pass.randomVertices, 0);
    EXPECT_FALSE(plain.pass.seed);
    EXPECT_FALSE(plain.plain);
    EXPECT_TRUE(parse({"--plain", "--quiz"}).plain);
    EXPECT_EQ(plain.pass.palette, PicturePalette::Vga);
    EXPECT_EQ(parse({"--palette", "print"}).pass.palette, PicturePalette::Print);
    EXPECT_EQ(parse({"--palette=vga"}).pass.palette, PicturePalette::Vga);
}

TEST(ExerciseOptions, RefusedValuesSayWhy) {
    struct Case {
        std::vector<const char*> arguments;
        std::string error;
    };
    // The numbers sit just outside their ranges: 18446744073709551616 is one above the largest
    // seed and must be refused, not wrapped to 0. Signs and trailing letters are refused, and
    // names are matched by case. The clash of "--plain" with "--graphics" is tried in both orders.
    const Case cases[] = {
        {{"--seed", "5"}, "параметр «--seed» бывает только с «--random»"},
        {{"--random", "0"}, "у параметра «--random» число вершин от 1 до 60, а не «0»"},
        {{"--random", "61"}, "у параметра «--random» число вершин от 1 до 60, а не «61»"},
        {{"--random", "+5"}, "у параметра «--random» число вершин от 1 до 60, а не «+5»"},
        {{"--random", "5", "--seed", "18446744073709551616"},
         "у параметра «--seed» число от 0 до 18446744073709551615, а не «18446744073709551616»"},
        {{"--random", "5", "--seed", "-1"}, "у параметра «--seed» число от 0 до 18446744073709551615, а не «-1»"},
        {{"--random", "5", "--seed", "12ab"}, "у параметра «--seed» число от 0 до 18446744073709551615, а не «12ab»"},
        {{"--start", "0"}, "у параметра «--start» номер вершины от 1 до 60, а не «0»"},
        {{"--start", "61"}, "у параметра «--start» номер вершины от 1 до 60, а не «61»"},
        {{"--method", "boruvka"}, "неизвестный метод «boruvka» (возможны prim, kruskal)"},
        {{"--start", "2", "--method", "kruskal"}, "параметр «--start» не бывает с «--method kruskal»"},
        {{"--quiz", "--quiz"}, "параметр «--quiz» указан дважды"},
        {{"--quiz=1"}, "у параметра «--quiz» не бывает значения"},
        {{"--random", "3", "--random", "4"}, "параметр «--random» указан дважды"},
        {{"--start"}, "у параметра «--start» нет значения"},
        {{"--method="}, "у параметра «--method» пустое значение"},
        {{"--plain", "--graphics", "sixel"}, "параметр «--graphics» не бывает с «--plain»: рисунки там — слова"},
        {{"--graphics=none", "--plain"}, "параметр «--graphics» не бывает с «--plain»: рисунки там — слова"},
        {{"--plain", "--plain"}, "параметр «--plain» указан дважды"},
        {{"--plain=1"}, "у параметра «--plain» не бывает значения"},
        {{"--palette", "x"}, "неизвестная палитра «x» (возможны vga, print)"},
        {{"--palette", "Print"}, "неизвестная палитра «Print» (возможны vga, print)"},
        {{"--palette", "vga", "--palette=print"}, "параметр «--palette» указан дважды"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.arguments);
        // The expected message is printed on failure to identify the case, as the loop adds no
        // trace of its own.
        EXPECT_EQ(line.command, Command::Invalid) << c.error;
        EXPECT_EQ(line.error, c.error);
    }
}

TEST(LinkOptions, AreTheCommandLinesOptionsWithoutTheirDashes) {
    // A parameter without "=" is a switch, one with it carries its value.
    const CommandLine line = parseLinkOptions({"quiz", "random=8", "seed=42", "weights"});
    ASSERT_EQ(line.command, Command::Run) << line.error;
    EXPECT_TRUE(line.pass.quiz);
    EXPECT_TRUE(line.pass.weights);
    EXPECT_EQ(line.pass.randomVertices, 8);
    EXPECT_EQ(line.pass.seed, 42u);
    EXPECT_EQ(parseLinkOptions({"method=kruskal"}).pass.method, GrowthMethod::Kruskal);
    EXPECT_EQ(parseLinkOptions({"palette=print"}).pass.palette, PicturePalette::Print);
    EXPECT_EQ(parseLinkOptions({"help"}).command, Command::Help);
}

TEST(LinkOptions, RefuseWhatTheCommandLineRefusesAndTheOptionsOfFilesAndTheTerminal) {
    struct Case {
        std::vector<std::string> parameters;
        std::string error;
    };
    // Errors about shared options name them with their dashes, although the link has none. Options
    // that exist but do not belong in a link get a message of their own, distinct from the one for
    // an unknown name such as "colour".
    const Case cases[] = {
        // Written without its value, an option takes no value from the parameter after it.
        {{"random", "seed=42"}, "у параметра «--random» нет значения"},
        {{"random=0"}, "у параметра «--random» число вершин от 1 до 60, а не «0»"},
        {{"seed=5"}, "параметр «--seed» бывает только с «--random»"},
        {{"quiz=1"}, "у параметра «--quiz» не бывает значения"},
        {{"steps", "steps"}, "параметр «--steps» указан дважды"},
        {{"colour"}, "неизвестный параметр «--colour»"},
        {{"method="}, "у параметра «--method» пустое значение"},
        {{"graph=a.txt"}, "параметр «--graph» не задаётся в ссылке: на странице для этого есть кнопки"},
        {{"save-report=r.txt"}, "параметр «--save-report» не задаётся в ссылке: на странице для этого есть кнопки"},
        {{"save-pictures"}, "параметр «--save-pictures» не задаётся в ссылке: на странице для этого есть кнопки"},
        {{"graphics=none"}, "параметр «--graphics» не задаётся в ссылке: на странице для этого есть кнопки"},
        {{"plain"}, "параметр «plain» не задаётся в ссылке: программы чтения с экрана читают страницу как она есть"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseLinkOptions(c.parameters);
        EXPECT_EQ(line.command, Command::Invalid) << c.error;
        // The whole text is compared, so any change of wording in the parser has to be made here
        // as well.
        EXPECT_EQ(line.error, c.error);
    }
}

}  // namespace
}  // namespace ostov
