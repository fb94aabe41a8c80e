/*
 * Checks the spanning tree search through what it leaves behind: the report on the console screen
 * with its colours and cursor, the returned tree, the row sink and the pacing calls. Fixture tests
 * type small graphs into SearchTest::search and compare the result with hand-worked screens; paths
 * of 30 and 60 vertices cover scrolling. The last test drives PrimGrowth directly on seeded random
 * graphs, checks each growth step and the finished neighbour sets, and takes its expected total
 * from Boost's Kruskal. Vertices, graph entries, screen rows and screen columns count from 1,
 * while vectors of lines count from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/kruskal_min_spanning_tree.hpp>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "graph/graph.h"
#include "graph/graph_file.h"
#include "report/spanning_tree.h"
#include "search/prim_growth.h"
#include "support/report_box.h"
#include "support/screen_text.h"
#include "support/scripted_keyboard.h"

namespace ostov {
namespace {

using testing::screenLines;
using testing::ScriptedKeyboard;
using Lines = std::vector<std::string>;

// The graph the dialog builds when these edges are typed.
Graph graphOf(uint8_t n, const std::vector<TypedEdge>& typed) { return ostov::graphOf(FileGraph{n, typed}); }

const std::string& Header = testing::ReportHeader;
const std::string& Footer = testing::ReportFooter;

std::string boxLine(std::string_view text) { return testing::reportBoxLine(text); }

// The order of the ends matters: the report puts the vertex already in the tree first, so {2,1}
// and {1,2} are different rows. std::to_string widens uint8_t to int, so a vertex prints as a
// number and not as a character.
std::string edgeText(uint8_t from, uint8_t to, uint16_t weight) {
    return "Ребро {" + std::to_string(from) + "," + std::to_string(to) + "} имеет длину " + std::to_string(weight);
}

// Takes the place of the total line, after the edge rows the growth had already found.
const std::string Disconnected = "Граф несвязный: остовного дерева нет";

// The texts of all box lines on the screen between the box's sides, in order.
Lines reportTexts(const Screen& screen) {
    Lines texts;
    for (uint8_t y = 1; y <= ScreenHeight; ++y) {
        // Column 18 holds the left side of the box. The header and footer have corner characters
        // there, so they are skipped along with blank rows.
        if (testing::screenText(screen, 18, 18, y) != "│") continue;
        std::string text = testing::screenText(screen, 24, 61, y);
        // Cuts the padding before the right side. For a text of blanks only, find_last_not_of
        // gives npos, and npos + 1 wraps to 0, which leaves an empty string.
        text.erase(text.find_last_not_of(' ') + 1);
        texts.push_back(text);
    }
    return texts;
}

// The report lines from the top of the screen, then blank lines.
Lines screenFromTop(const Lines& texts) {
    Lines lines{Header};
    for (const std::string& text : texts) lines.push_back(boxLine(text));
    lines.push_back(Footer);
    lines.resize(ScreenHeight);
    return lines;
}

// Looks only at pairs with v < w, so each edge comes out once, ordered by lower and then higher
// vertex. Expected lists must be written in that order, whatever order the growth found the edges
// in.
std::vector<std::pair<uint8_t, uint8_t>> treePairs(uint8_t n, const NeighbourSets& adjacency) {
    std::vector<std::pair<uint8_t, uint8_t>> pairs;
    for (uint8_t v = 1; v <= n; ++v) {
        for (uint8_t w = v + 1; w <= n; ++w) {
            if (adjacency[v].contains(w)) pairs.emplace_back(v, w);
        }
    }
    return pairs;
}

// Holds one console with the latest graph and its tree. A second search in the same test replaces
// graph and tree but draws on the same screen, so it also shows whether the report clears what the
// previous one left. The keyboard is declared before the console because the console is
// constructed from it.
struct SearchTest : ::testing::Test {
    ScriptedKeyboard keys;
    Console console{keys};
    Graph graph;
    Tree tree;

    void search(uint8_t n, const std::vector<TypedEdge>& typed, ReportRows* rows = nullptr,
                const ReportAids& aids = {}) {
        graph = graphOf(n, typed);
        tree = findSpanningTree(console, graph, rows, aids);
    }
    const Screen& screen() const { return console.screen(); }
};

TEST_F(SearchTest, TracedPassReportsCellByCellInLightMagentaOnBlack) {
    // The search sets its own window and colours, whatever came before.
    console.setWindow(10, 5, 30, 10);
    console.setTextColor(14);
    console.setTextBackground(1);
    search(3, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}});
    // Entries run vertex by vertex: two each for 1, 2 and 3, in typed order. The lightest, weight
    // 4, first appears as entry 4, owned by vertex 2, so the growth starts with {2,3}. The
    // lightest edge leaving {2,3} is then {2,1} with 5, beating {3,1} with 7, and the total is 4 +
    // 5 = 9.
    const EdgeEntry traced[] = {{2, 5}, {3, 7}, {1, 5}, {3, 4}, {1, 7}, {2, 4}};
    ASSERT_EQ(graph.entryCount(), 6);
    for (uint16_t k = 1; k <= 6; ++k) ASSERT_EQ(graph.entry(k), traced[k - 1]) << k;

    Lines expected = {
        "                 ╒═══════════ Результат поиска : ════════════╕",
        "                 │     Ребро {2,3} имеет длину 4             │",
        "                 │     Ребро {2,1} имеет длину 5             │",
        "                 │     Сумма длин ребер = 9                  │",
        "                 ╘═══════════════════════════════════════════╛",
    };
    expected.resize(ScreenHeight);
    EXPECT_EQ(screenLines(screen()), expected);
    for (uint8_t y = 1; y <= ScreenHeight; ++y) {
        EXPECT_EQ(testing::colourRow(screen(), y, 'b'), std::string(80, '0')) << "row " << int(y);
        // The box lines are 62 columns wide and written in colour D. The other cells keep E, the
        // 14 set above, because the screen is cleared before the text colour changes; the black
        // background is already in force by then, as the '0' row check shows.
        const std::string written = y <= 5 ? std::string(62, 'D') + std::string(18, 'E') : std::string(80, 'E');
        EXPECT_EQ(testing::colourRow(screen(), y, 'f'), written) << "row " << int(y);
    }
    // Five report lines were written, so the cursor stands at the start of the sixth.
    EXPECT_EQ(console.cursor(), (ScreenPosition{1, 6}));
    console.writeChar('x', 0);  // in the colours the report leaves
    EXPECT_EQ(console.screen().cellAt(1, 6), (Cell{'x', 0x0D}));

    // Each edge is expected in the sets of both its ends: 1-2 and 2-3 make four additions.
    NeighbourSets sets{};
    sets[1].add(2);
    sets[2].add(1);
    sets[2].add(3);
    sets[3].add(2);
    EXPECT_EQ(tree.neighbourSets(), sets);
    EXPECT_EQ(tree.totalWeight(), 9u);
    EXPECT_EQ(graph, graphOf(3, {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}})) << "the search changes nothing of the graph";
    EXPECT_EQ(keys.presentCount(), 0u);  // no key wait
}

TEST_F(SearchTest, ThirtyVerticesScrollWithEveryTextOnItsOwnBoxLine) {
    // A path grown from vertex 1 in order, with a heavier chord that is never
    // chosen; the last edge gives the longest edge text.
    std::vector<TypedEdge> typed = {{1, 30, 65535}};
    // The weights rise along the path, so the growth follows it from vertex 1. The highest here is
    // 2200 * 28 = 61600, which still fits 16 bits. The total is 2200 * (1 + ... + 28) + 65534 =
    // 893200 + 65534 = 958734.
    for (uint8_t i = 1; i < 29; ++i) typed.push_back({i, static_cast<uint8_t>(i + 1), static_cast<uint16_t>(2200 * i)});
    typed.push_back({29, 30, 65534});
    search(30, typed);

    // The report has 32 lines: header, 29 edges, total and footer. The line break after the footer
    // makes a 33rd, so 8 lines leave a screen of 25 rows and the first one left is the eighth
    // edge, {8,9}.
    const Lines expected = {
        boxLine("Ребро {8,9} имеет длину 17600"),
        boxLine("Ребро {9,10} имеет длину 19800"),
        boxLine("Ребро {10,11} имеет длину 22000"),
        boxLine("Ребро {11,12} имеет длину 24200"),
        boxLine("Ребро {12,13} имеет длину 26400"),
        boxLine("Ребро {13,14} имеет длину 28600"),
        boxLine("Ребро {14,15} имеет длину 30800"),
        boxLine("Ребро {15,16} имеет длину 33000"),
        boxLine("Ребро {16,17} имеет длину 35200"),
        boxLine("Ребро {17,18} имеет длину 37400"),
        boxLine("Ребро {18,19} имеет длину 39600"),
        boxLine("Ребро {19,20} имеет длину 41800"),
        boxLine("Ребро {20,21} имеет длину 44000"),
        boxLine("Ребро {21,22} имеет длину 46200"),
        boxLine("Ребро {22,23} имеет длину 48400"),
        boxLine("Ребро {23,24} имеет длину 50600"),
        boxLine("Ребро {24,25} имеет длину 52800"),
        boxLine("Ребро {25,26} имеет длину 55000"),
        boxLine("Ребро {26,27} имеет длину 57200"),
        boxLine("Ребро {27,28} имеет длину 59400"),
        boxLine("Ребро {28,29} имеет длину 61600"),
        boxLine("Ребро {29,30} имеет длину 65534"),
        boxLine("Сумма длин ребер = 958734"),
        Footer,
        "",
    };
    EXPECT_EQ(screenLines(screen()), expected);
    // The longest edge text has 31 characters and fills columns 24 to 54, inside the right side at
    // column 62.
    EXPECT_EQ(testing::screenText(screen(), 24, 54, 22), "Ребро {29,30} имеет длину 65534");
    // Lines scrolled in from below are blank in the report's colours.
    for (uint8_t y = 1; y <= ScreenHeight; ++y) {
        // After 8 scrolls, rows 1 to 17 are the former rows 9 to 25. Their last 18 columns still
        // have colour 7 from the clearing, while rows 18 to 25 came in blank in D over the full
        // width.
        const std::string written = y <= 17 ? std::string(62, 'D') + std::string(18, '7') : std::string(80, 'D');
        EXPECT_EQ(testing::colourRow(screen(), y, 'f'), written) << "row " << int(y);
        EXPECT_EQ(testing::colourRow(screen(), y, 'b'), std::string(80, '0')) << "row " << int(y);
    }
    EXPECT_EQ(console.cursor(), (ScreenPosition{1, 25}));
}

// One graph with its expected result: texts holds the box lines without header and footer, and
// tree lists the edges in the order treePairs gives.
struct ReportCase {
    const char* name;
    uint8_t n;
    std::vector<TypedEdge> typed;
    Lines texts;
    std::vector<std::pair<uint8_t, uint8_t>> tree;
};

TEST_F(SearchTest, SmallGraphsGiveTheirRowsAndTree) {
    // In the tie case {1,2} is taken first. Of the edges with weight 7, vertex 1 goes before
    // vertex 2, and its entry for 4 was typed before its entry for 3, so {1,4} precedes {1,3}. In
    // the last case the growth covers 2, 3 and 1 and finds no edge to 4 or 5; the two rows and the
    // partial tree remain beside the message. Weight 65535 is an ordinary weight and does not mean
    // a missing edge.
    const ReportCase cases[] = {
        {"one edge", 2, {{1, 2, 7}}, {edgeText(1, 2, 7), "Сумма длин ребер = 7"}, {{1, 2}}},
        {"a single vertex is its own tree", 1, {}, {"Сумма длин ребер = 0"}, {}},
        {"the lowest-indexed of the lightest entries starts",
         3,
         {{1, 3, 2}, {2, 3, 2}},
         {edgeText(1, 3, 2), edgeText(3, 2, 2), "Сумма длин ребер = 4"},
         {{1, 3}, {2, 3}}},
        {"ties go to the lower tree vertex, then to its earlier entry",
         4,
         {{1, 2, 1}, {1, 4, 7}, {1, 3, 7}, {2, 3, 7}, {3, 4, 7}},
         {edgeText(1, 2, 1), edgeText(1, 4, 7), edgeText(1, 3, 7), "Сумма длин ребер = 15"},
         {{1, 2}, {1, 3}, {1, 4}}},
        {"a repeated pair joins by its lighter entry",
         3,
         {{1, 2, 5}, {1, 2, 3}, {2, 3, 4}, {2, 3, 4}},
         {edgeText(1, 2, 3), edgeText(2, 3, 4), "Сумма длин ребер = 7"},
         {{1, 2}, {2, 3}}},
        {"weight 0 first, then 65534 before 65535",
         3,
         {{1, 2, 65535}, {1, 3, 65534}, {2, 3, 0}},
         {edgeText(2, 3, 0), edgeText(3, 1, 65534), "Сумма длин ребер = 65534"},
         {{1, 3}, {2, 3}}},
        {"the heaviest weight is chosen and printed unsigned",
         2,
         {{1, 2, 65535}},
         {edgeText(1, 2, 65535), "Сумма длин ребер = 65535"},
         {{1, 2}}},
        {"two vertices without an edge", 2, {}, {Disconnected}, {}},
        {"the growth stops where the first edge's part ends",
         4,
         {{1, 2, 3}, {3, 4, 1}},
         {edgeText(3, 4, 1), Disconnected},
         {{3, 4}}},
        {"rows found before the growth stops stay",
         5,
         {{1, 2, 2}, {2, 3, 1}, {4, 5, 9}},
         {edgeText(2, 3, 1), edgeText(2, 1, 2), Disconnected},
         {{1, 2}, {2, 3}}},
    };
    // The cases share one screen, and the whole of it is compared, so a row left over from a
    // longer report would fail the next case.
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        search(c.n, c.typed);
        EXPECT_EQ(screenLines(screen()), screenFromTop(c.texts));
        EXPECT_EQ(treePairs(c.n, tree.neighbourSets()), c.tree);
    }
}

TEST_F(SearchTest, TotalAboveSixteenBitsPrintsWhole) {
    std::vector<TypedEdge> path;
    for (uint8_t i = 1; i < 60; ++i) path.push_back({i, static_cast<uint8_t>(i + 1), 65535});
    search(60, path);
    // 59 edges of 65535 make 3866565; a 16-bit sum would have wrapped to 65477. The total is the
    // last box text because the footer is not counted as one.
    EXPECT_EQ(reportTexts(screen()).back(), "Сумма длин ребер = 3866565");
    EXPECT_EQ(testing::screenRow(screen(), 24), Footer + std::string(18, ' '));
}

// The rows as the sink is given them.
struct CollectedRows final : ReportRows {
    // Copies the text, because the view need not stay valid after the call. emplace_back is needed
    // since std::string converts from string_view only explicitly.
    void row(std::string_view text) override { texts.emplace_back(text); }
    Lines texts;
};

TEST_F(SearchTest, ExplainSaysAfterTheTotalWhetherTheTreeIsTheOnlyOne) {
    struct Case {
        const char* what;
        uint8_t n;
        std::vector<TypedEdge> typed;
        Lines screen;
    };
    // With {1,3} at 7, swapping it for {2,1} would raise the total from 9 to 11, so the tree is
    // the only one. With {1,3} at 5 the swap keeps 9, and the verdict takes two lines that name
    // the edge coming in and the edge going out. Without a spanning tree there is nothing to
    // judge, so no verdict line follows.
    const Case cases[] = {
        {"the traced graph has one tree",
         3,
         {{1, 2, 5}, {1, 3, 7}, {2, 3, 4}},
         {
             "                 ╒═══════════ Результат поиска : ════════════╕",
             "                 │     Ребро {2,3} имеет длину 4             │",
             "                 │     Ребро {2,1} имеет длину 5             │",
             "                 │     Сумма длин ребер = 9                  │",
             "                 │     Другого дерева той же длины нет       │",
             "                 ╘═══════════════════════════════════════════╛",
         }},
        {"{1,3} as heavy as {1,2} gives a second one",
         3,
         {{1, 2, 5}, {1, 3, 5}, {2, 3, 4}},
         {
             "                 ╒═══════════ Результат поиска : ════════════╕",
             "                 │     Ребро {2,3} имеет длину 4             │",
             "                 │     Ребро {2,1} имеет длину 5             │",
             "                 │     Сумма длин ребер = 9                  │",
             "                 │     Есть другое дерево той же длины:      │",
             "                 │     ребро {1,3} вместо {2,1}              │",
             "                 ╘═══════════════════════════════════════════╛",
         }},
        {"a disconnected graph has no verdict",
         4,
         {{1, 2, 3}, {3, 4, 1}},
         {
             "                 ╒═══════════ Результат поиска : ════════════╕",
             "                 │     Ребро {3,4} имеет длину 1             │",
             "                 │     Граф несвязный: остовного дерева нет  │",
             "                 ╘═══════════════════════════════════════════╛",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CollectedRows rows;
        search(c.n, c.typed, &rows, {.explain = true});
        Lines expected = c.screen;
        expected.resize(ScreenHeight);
        EXPECT_EQ(screenLines(screen()), expected);
        // The sink gets the same texts as the box, in the same order and without the frame or
        // padding.
        EXPECT_EQ(rows.texts, reportTexts(screen()));
        // The cursor ends on the line after the footer: a report of 6 lines leaves it on row 7.
        EXPECT_EQ(console.cursor(), (ScreenPosition{1, static_cast<uint8_t>(c.screen.size() + 1)}));
    }
}

TEST_F(SearchTest, ExplainedReportOfSixtyVerticesScrollsLikeAnyOther) {
    std::vector<TypedEdge> path;
    for (uint8_t i = 1; i < 60; ++i) path.push_back({i, static_cast<uint8_t>(i + 1), 65535});
    // The weights are equal, yet the verdict is that no other tree exists: a path has no spare
    // edge to swap in.
    search(60, path, nullptr, {.explain = true});
    const Lines texts = reportTexts(screen());
    // The report has 63 lines, and the bottom row is blank after the last line break. That leaves
    // 23 box texts and the footer: edges 39 to 59, the total and the verdict. The assert stops the
    // test before the indexing below could run past the end.
    ASSERT_EQ(texts.size(), 23u);
    EXPECT_EQ(texts[20], edgeText(59, 60, 65535));
    EXPECT_EQ(texts[21], "Сумма длин ребер = 3866565");
    EXPECT_EQ(texts[22], "Другого дерева той же длины нет");
    EXPECT_EQ(testing::screenRow(screen(), 24), Footer + std::string(18, ' '));
}

// What the screen shows each time the search tells its pacing.
struct PacingRecorder final : ReportPacing {
    // Keeps only a reference, so the console must outlive the recorder. Each call copies the lines
    // and the cursor at that moment, because later rows go on changing the same screen.
    explicit PacingRecorder(const Console& console) : console(console) {}
    void rowWritten() override { shown.push_back({screenLines(console.screen()), console.cursor()}); }

    struct Shown {
        Lines screen;
        ScreenPosition cursor;
    };
    const Console& console;
    std::vector<Shown> shown;
};

TEST_F(SearchTest, PacingIsToldAfterEachEdgeRowThenOnceAfterTheFooter) {
    PacingRecorder pacing(console);
    search(3, {{1, 2, 5}, {1, 3, 5}, {2, 3, 4}}, nullptr, {.pacing = &pacing, .explain = true});
    const Lines rows = {
        Header,
        boxLine(edgeText(2, 3, 4)),
        boxLine(edgeText(2, 1, 5)),
        boxLine("Сумма длин ребер = 9"),
        boxLine("Есть другое дерево той же длины:"),
        boxLine("ребро {1,3} вместо {2,1}"),
        Footer,
    };
    // The cursor waits at the start of the line below, where the next row begins.
    const std::vector<std::size_t> shownRows = {2, 3, 7};
    ASSERT_EQ(pacing.shown.size(), shownRows.size());
    for (std::size_t i = 0; i < shownRows.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i + 1));
        Lines expected(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(shownRows[i]));
        expected.resize(ScreenHeight);
        EXPECT_EQ(pacing.shown[i].screen, expected);
        EXPECT_EQ(pacing.shown[i].cursor, (ScreenPosition{1, static_cast<uint8_t>(shownRows[i] + 1)}));
    }

    // One edge row and the footer give two calls; the message about the disconnected graph has
    // none of its own. The second snapshot must already show the complete report.
    PacingRecorder disconnected(console);
    search(4, {{1, 2, 3}, {3, 4, 1}}, nullptr, {.pacing = &disconnected});
    ASSERT_EQ(disconnected.shown.size(), 2u);
    EXPECT_EQ(disconnected.shown[1].screen, screenFromTop({edgeText(3, 4, 1), Disconnected}));
}

TEST_F(SearchTest, PacedRowsThatScrollLeaveTheCursorAtTheStartOfTheNextRow) {
    std::vector<TypedEdge> path;
    // Weights rise with the vertex number, so call i + 1 belongs to the edge from vertex i + 1 to
    // the next one.
    for (uint8_t i = 1; i < 30; ++i) path.push_back({i, static_cast<uint8_t>(i + 1), i});
    PacingRecorder pacing(console);
    search(30, path, nullptr, {.pacing = &pacing});
    // 29 edge rows and one call after the footer.
    ASSERT_EQ(pacing.shown.size(), 30u);
    for (std::size_t i = 0; i < pacing.shown.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i + 1));
        const auto& [lines, cursor] = pacing.shown[i];
        const auto n = static_cast<uint8_t>(i + 1);
        const std::string written = i < 29 ? boxLine(edgeText(n, n + 1, n)) : Footer;
        ASSERT_EQ(cursor.x, 1);
        // The row above the cursor is read as lines[cursor.y - 2], since rows count from 1 and the
        // vector from 0. A cursor on row 1 would index before the start, so this has to be an
        // assert.
        ASSERT_GE(cursor.y, 2);
        EXPECT_EQ(lines[cursor.y - 2], written);
        EXPECT_EQ(lines[cursor.y - 1], "");
    }
    // At call 21 the header and 21 edges fill 22 rows and nothing has scrolled yet. From call 23
    // on the cursor stays on row 25, and each further line pushes the screen up by one.
    EXPECT_EQ(pacing.shown[20].cursor, (ScreenPosition{1, 23}));
    EXPECT_EQ(pacing.shown[29].cursor, (ScreenPosition{1, 25}));
}

// Reference for the total: Boost.Graph's Kruskal, which takes parallel edges.
uint32_t kruskalTotal(uint8_t n, const std::vector<TypedEdge>& typed) {
    using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                             boost::property<boost::edge_weight_t, uint32_t>>;
    BoostGraph graph(n);
    // Boost numbers the vertices from 0, so vertex 1 becomes 0 and n becomes n - 1. Weights are
    // widened to 32 bits so that they add up without wrapping.
    for (const TypedEdge& e : typed) boost::add_edge(e.lower - 1u, e.higher - 1u, uint32_t{e.weight}, graph);
    std::vector<BoostGraph::edge_descriptor> tree;
    boost::kruskal_minimum_spanning_tree(graph, std::back_inserter(tree));
    uint32_t total = 0;
    for (const auto& e : tree) total += boost::get(boost::edge_weight, graph, e);
    return total;
}

// Connected by a random tree, with extra edges and repeated pairs; weights
// crowd at 0, a few small values and the two heaviest so that ties abound.
std::vector<TypedEdge> randomConnectedGraph(std::mt19937& rng, uint8_t n) {
    // Six draws in ten take one of the crowded values; the other four are spread over the full
    // 16-bit range.
    auto weight = [&rng] {
        constexpr uint16_t Crowded[] = {0, 65534, 65535, 1, 2, 3};
        const int pick = std::uniform_int_distribution<int>(0, 9)(rng);
        return pick < 6 ? Crowded[pick] : static_cast<uint16_t>(std::uniform_int_distribution<int>(0, 65535)(rng));
    };
    auto vertex = [&rng](int from, int to) {
        return static_cast<uint8_t>(std::uniform_int_distribution<int>(from, to)(rng));
    };
    std::vector<TypedEdge> typed;
    // Joining each vertex to some lower one connects the graph with n - 1 edges and keeps the
    // lower end first. The braces fix the order of the draws from left to right, so a seed does
    // not depend on how a compiler orders arguments.
    for (uint8_t v = 2; v <= n; ++v) typed.push_back({vertex(1, v - 1), v, weight()});
    // Caps the list at 1770 edges in total: with 60 vertices, 59 tree edges and at most 1711
    // extra. With 2 vertices at most 2 extra edges come, both repeats of {1,2}.
    const int extra = std::uniform_int_distribution<int>(0, std::min(1770 - (n - 1), n * n / 2))(rng);
    for (int i = 0; i < extra; ++i) {
        // Stopping at n - 1 leaves at least one higher vertex for the other end, so the range a +
        // 1 to n is never empty and no loop edge arises.
        const uint8_t a = vertex(1, n - 1);
        typed.push_back({a, vertex(a + 1, n), weight()});
    }
    // Mixes tree edges with extra ones. Entry order decides ties, so without this the connecting
    // edges would be preferred too often.
    std::shuffle(typed.begin(), typed.end(), rng);
    return typed;
}

// Each edge of the growth is a lightest one between the tree so far and the
// rest, found here over the typed edges rather than the entry list.
void expectPrimOrder(const Graph& graph, const std::vector<TypedEdge>& typed, const std::vector<TreeEdge>& grown) {
    const uint8_t n = graph.vertexCount();
    // A failed assert leaves only this function; the caller has to check for it to stop the test.
    ASSERT_EQ(grown.size(), n - 1u);
    uint16_t lightest = 65535;
    for (const TypedEdge& e : typed) lightest = std::min(lightest, e.weight);
    // The first edge must be the lowest-numbered entry of the lightest weight. The loop has no
    // upper bound: it ends because the graph was built from these typed edges, so the minimum
    // occurs among its entries.
    uint16_t firstLightest = 1;
    while (graph.entry(firstLightest).weight != lightest) ++firstLightest;
    EXPECT_EQ(grown[0].entry, firstLightest);

    std::vector<bool> inTree(n + 1, false);
    for (std::size_t i = 0; i < grown.size(); ++i) {
        const TreeEdge& edge = grown[i];
        SCOPED_TRACE("edge " + std::to_string(i + 1));
        EXPECT_EQ(graph.entryOwner(edge.entry), edge.inTree);
        EXPECT_EQ(graph.entry(edge.entry), (EdgeEntry{edge.joining, edge.weight}));
        // Before the first edge the tree is empty, so its inTree end is entered without a check.
        // Later edges must have that end inside and the joining end outside.
        if (i == 0) {
            inTree[edge.inTree] = true;
        } else {
            EXPECT_TRUE(inTree[edge.inTree]);
            EXPECT_FALSE(inTree[edge.joining]);
            // Starts above any 16-bit weight, so a step with no edge leaving the tree fails the
            // comparison and cannot pass as weight 65535.
            uint32_t leaving = UINT32_MAX;
            for (const TypedEdge& e : typed) {
                // An edge leaves the tree when exactly one of its ends is inside. This must be
                // worked out before the joining vertex is marked below.
                if (inTree[e.lower] != inTree[e.higher]) leaving = std::min<uint32_t>(leaving, e.weight);
            }
            EXPECT_EQ(edge.weight, leaving);
        }
        inTree[edge.joining] = true;
    }
}

// The tree left in the sets: symmetric, n - 1 edges that reach every vertex,
// each carrying the lightest weight typed for its pair, summing to the total.
void expectTreeInSets(uint8_t n, const std::vector<TypedEdge>& typed, const NeighbourSets& adjacency, uint32_t total) {
    uint32_t sizes = 0;
    for (uint8_t v = 1; v <= n; ++v) {
        EXPECT_FALSE(adjacency[v].contains(0));
        EXPECT_FALSE(adjacency[v].contains(v));
        // Goes past n so that a stray member above the vertex count is found as well.
        for (uint8_t w = 1; w <= 63; ++w) {
            if (!adjacency[v].contains(w)) continue;
            ++sizes;
            EXPECT_LE(w, n);
            // The test on w comes first because adjacency[w] may only be read for a real vertex.
            EXPECT_TRUE(w <= n && adjacency[w].contains(v)) << int(v) << " - " << int(w);
        }
    }
    // Each edge is counted from both ends: 3 vertices have 2 edges and 4 members.
    EXPECT_EQ(sizes, 2u * (n - 1));

    // Walks the sets from vertex 1 with a stack, marking a vertex when it is pushed so that it is
    // pushed once. Reaching n vertices with only n - 1 edges also rules out a cycle.
    std::vector<bool> reached(n + 1, false);
    std::vector<uint8_t> pending = {1};
    reached[1] = true;
    while (!pending.empty()) {
        const uint8_t v = pending.back();
        pending.pop_back();
        for (uint8_t w = 1; w <= n; ++w) {
            if (adjacency[v].contains(w) && !reached[w]) {
                reached[w] = true;
                pending.push_back(w);
            }
        }
    }
    EXPECT_EQ(std::count(reached.begin() + 1, reached.end(), true), n);

    uint32_t sum = 0;
    for (const auto& [v, w] : treePairs(n, adjacency)) {
        uint16_t lightest = 65535;
        for (const TypedEdge& e : typed) {
            // Comparing in one direction is enough, because treePairs and randomConnectedGraph
            // both put the lower vertex first. Of repeated edges the lightest counts: {1,2} typed
            // with 5 and 3 adds 3.
            if (e.lower == v && e.higher == w) lightest = std::min(lightest, e.weight);
        }
        sum += lightest;
    }
    EXPECT_EQ(sum, total);
}

TEST(SpanningTreeReference, RandomConnectedGraphsAgreeWithKruskal) {
    ScriptedKeyboard keys;
    Console console{keys};
    // 6 seeds with 59 sizes give 354 graphs, reported one after another on the same console.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        // One generator runs through all sizes of a seed, so the graph for a given n depends on
        // the draws made for the smaller ones. To repeat a failure, run the seed from n = 2. The
        // standard leaves the distributions' algorithms open, so another library may give other
        // graphs.
        std::mt19937 rng(seed);
        for (uint8_t n = 2; n <= 60; ++n) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(n) + " vertices");
            const std::vector<TypedEdge> typed = randomConnectedGraph(rng, n);
            const Graph graph = graphOf(n, typed);
            const uint32_t total = kruskalTotal(n, typed);

            PrimGrowth growth(graph);
            std::vector<TreeEdge> grown;
            while (const std::optional<TreeEdge> edge = growth.next()) grown.push_back(*edge);
            // Stops the test when the growth has the wrong length, since the comparisons below
            // would only repeat that failure.
            ASSERT_NO_FATAL_FAILURE(expectPrimOrder(graph, typed, grown));
            EXPECT_EQ(growth.tree().totalWeight(), total);

            const Tree tree = findSpanningTree(console, graph);
            // The search must build the same tree as the growth run by hand; equal totals alone
            // would let a different tree of the same length pass.
            EXPECT_EQ(tree.neighbourSets(), growth.tree().neighbourSets());
            expectTreeInSets(n, typed, tree.neighbourSets(), total);

            // The rows still on the screen are the last edges of the growth.
            Lines expected;
            for (const TreeEdge& edge : grown) expected.push_back(edgeText(edge.inTree, edge.joining, edge.weight));
            // Keeps the last 22 edges at most: the 25 rows also hold the total, the footer and the
            // blank cursor row. With 23 vertices the 22 edges just fit and only the header has
            // scrolled away.
            expected.erase(expected.begin(), expected.end() - std::min<std::ptrdiff_t>(n - 1, 22));
            expected.push_back("Сумма длин ребер = " + std::to_string(total));
            EXPECT_EQ(reportTexts(console.screen()), expected);
        }
    }
}

}  // namespace
}  // namespace ostov
