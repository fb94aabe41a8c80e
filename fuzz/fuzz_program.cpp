// Whole runs of the program on keys made from the input bytes. Each pass is
// driven here stage by stage, as the driver drives it, so that the graph and
// the tree can be checked between the stages; a second run through the driver
// itself, told of each pass by its hooks alone, must then end in the very
// same state.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/program_stop.h"
#include "console/reset_screen.h"
#include "console/text_box.h"
#include "driver/menus.h"
#include "driver/pass_hooks.h"
#include "driver/program_outcome.h"
#include "fuzz_checks.h"
#include "graph/graph.h"
#include "graph/graph_entry.h"
#include "graphics/graphics.h"
#include "picture/draw_graph.h"
#include "report/spanning_tree.h"
#include "report/tree_report.h"
#include "search/growth.h"
#include "search/growth_method.h"
#include "search/growth_methods.h"
#include "search/tree.h"
#include "support/mode_pixels.h"
#include "support/recorded_display.h"
#include "support/screen_text.h"
#include "support/scripted_keyboard.h"

namespace ostov {
namespace {

using testing::RecordedDisplay;
using testing::ScriptedKeyboard;

// Enough keys to fill the whole list with one repeated neighbour ("2 0 "
// takes four), and no more: such a run already takes a fifth of a second.
constexpr std::size_t MaxKeys = 8192;

// Bytes 0xF0 to 0xFE are keys without a character, 0xFF is Ctrl+Break; any
// other byte is the key of that character (13 Enter, 27 Esc, 8 Backspace,
// code page 866 above 0x7F).
constexpr uint8_t FirstExtendedByte = 0xF0;
constexpr uint8_t BreakByte = 0xFF;
constexpr std::array<uint8_t, BreakByte - FirstExtendedByte> ExtendedScanCodes = {
    59, 60, 68,      // F1, F2, F10
    72, 80, 75, 77,  // Up, Down, Left, Right
    71, 79, 73, 81,  // Home, End, PgUp, PgDn
    82, 83,          // Ins, Del
    45, 3,           // Alt+X, Ctrl+@
};

// Up to this many vertices the whole report stays readable, even under the
// draw prompt that follows it; its rows are checked one by one.
constexpr uint8_t WholeReportVertices = 17;

constexpr uint8_t BoxSideColumn = 18;
constexpr uint8_t RowTextFirstColumn = 24;
constexpr uint8_t RowTextLastColumn = 61;
constexpr std::string_view BoxSide = "│";
constexpr std::string_view FooterCorner = "╘";
constexpr std::string_view EdgeRowStart = "Ребро {";
constexpr std::string_view EdgeRowMiddle = "} имеет длину ";
constexpr std::string_view TotalRowStart = "Сумма длин ребер = ";
constexpr std::string_view DisconnectedRow = "Граф несвязный: остовного дерева нет";

using fuzzing::fail;
using fuzzing::require;

std::string pairName(uint32_t u, uint32_t v) { return "{" + std::to_string(u) + "," + std::to_string(v) + "}"; }

void typeKeys(ScriptedKeyboard& keys, const uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < std::min(size, MaxKeys); ++i) {
        const uint8_t byte = data[i];
        if (byte == BreakByte) {
            keys.ctrlBreak();
        } else if (byte >= FirstExtendedByte) {
            keys.extended(ExtendedScanCodes[byte - FirstExtendedByte]);
        } else {
            keys.key(byte);
        }
    }
}

// The edges of the graph's list, each undirected pair once with its lightest
// weight, and the components they make: the reference the search is held to.
class Reference {
public:
    explicit Reference(const Graph& graph) : n_(graph.vertexCount()) {
        for (uint8_t v = 1; v <= n_; ++v) {
            for (const uint16_t k : graph.entriesOf(v)) {
                const EdgeEntry entry = graph.entry(k);
                owner_[k] = v;
                lightestEntry_ = std::min<uint32_t>(lightestEntry_, entry.weight);
                if (entry.target < v) continue;  // its mirror stands for it
                uint32_t& weight = lightest_[v][entry.target];
                weight = std::min<uint32_t>(weight, entry.weight);
            }
        }
        kruskal();
    }

    // The vertex whose range holds entry k (1..entryCount()).
    uint8_t ownerOf(uint16_t k) const { return owner_[k]; }
    bool isEdge(uint8_t u, uint8_t v) const { return lightestOf(u, v) != NoEdge; }
    uint32_t lightestOf(uint8_t u, uint8_t v) const { return u < v ? lightest_[u][v] : lightest_[v][u]; }
    bool hasEntries() const { return lightestEntry_ != NoEdge; }
    uint32_t lightestEntry() const { return lightestEntry_; }
    bool connected() const { return componentCount_ == 1; }
    uint8_t componentOf(uint8_t v) const { return component_[v]; }
    uint8_t componentSize(uint8_t c) const { return componentSize_[c]; }
    // The minimum total weight of a tree spanning the component.
    uint32_t componentTreeWeight(uint8_t c) const { return componentWeight_[c]; }

private:
    static constexpr uint32_t NoEdge = UINT32_MAX;

    // Pairs by weight, each joining two parts of a forest; the forest's
    // parts are the components.
    void kruskal() {
        std::vector<std::tuple<uint32_t, uint8_t, uint8_t>> pairs;
        for (uint8_t u = 1; u <= n_; ++u) {
            for (uint8_t v = u + 1; v <= n_; ++v) {
                if (lightest_[u][v] != NoEdge) pairs.emplace_back(lightest_[u][v], u, v);
            }
        }
        std::sort(pairs.begin(), pairs.end());
        std::array<uint8_t, MaxVertices + 1> parent{};
        std::iota(parent.begin(), parent.end(), uint8_t{0});
        const auto root = [&](uint8_t v) {
            while (parent[v] != v) v = parent[v] = parent[parent[v]];
            return v;
        };
        std::array<uint32_t, MaxVertices + 1> weightAtRoot{};
        for (const auto& [weight, u, v] : pairs) {
            const uint8_t ru = root(u), rv = root(v);
            if (ru == rv) continue;
            parent[ru] = rv;
            weightAtRoot[rv] += weightAtRoot[ru] + weight;
        }
        for (uint8_t v = 1; v <= n_; ++v) {
            const uint8_t r = root(v);
            component_[v] = r;
            ++componentSize_[r];
            componentWeight_[r] = weightAtRoot[r];
            if (r == v) ++componentCount_;
        }
    }

    uint8_t n_;
    std::array<std::array<uint32_t, MaxVertices + 1>, MaxVertices + 1> lightest_ = [] {
        std::array<std::array<uint32_t, MaxVertices + 1>, MaxVertices + 1> all{};
        for (auto& row : all) row.fill(NoEdge);
        return all;
    }();
    uint32_t lightestEntry_ = NoEdge;
    std::array<uint8_t, EdgeCapacity + 1> owner_{};
    std::array<uint8_t, MaxVertices + 1> component_{};
    std::array<uint8_t, MaxVertices + 1> componentSize_{};
    std::array<uint32_t, MaxVertices + 1> componentWeight_{};
    uint8_t componentCount_ = 0;
};

// The target reads the graph only through the accessors its header defines:
// the coverage of the compiled ones (the owner and lightest-entry look-ups)
// would count as the program's and steer the fuzzer to other inputs. The
// growths' edges hold those look-ups to the reference instead.

// The five invariants of a graph's list, read through its accessors:
//   1. the ranges, in vertex order, hold the entries 1..entryCount() once each, in order, within the list,
//      and a number outside 1..n has no range;
//   2. every target is a vertex, 1..n;
//   3. no entry is a loop, its target its own range's vertex;
//   4. every entry has its mirror: the same weight the other way, as many times;
//   5. each vertex's set holds exactly the targets of its range.
void checkGraph(const Graph& graph) {
    const uint8_t n = graph.vertexCount();
    require(n >= 1 && n <= MaxVertices, [&] { return "vertex count " + std::to_string(n) + " accepted"; });
    require(graph.entryCount() <= EdgeCapacity, "the list runs past its capacity");
    require(graph.entriesOf(0).empty() && graph.entriesOf(n + 1).empty(), "a number outside 1..n has entries");

    std::vector<std::tuple<uint8_t, uint8_t, uint16_t>> directed, reversed;
    uint32_t next = 1;
    for (uint8_t v = 1; v <= n; ++v) {
        std::array<bool, 64> targets{};
        for (const uint16_t k : graph.entriesOf(v)) {
            const auto where = [&] { return "entry " + std::to_string(k) + " of vertex " + std::to_string(v); };
            require(k == next, [&] { return where() + " where entry " + std::to_string(next) + " was due"; });
            ++next;
            const EdgeEntry entry = graph.entry(k);
            require(entry.target >= 1 && entry.target <= n,
                    [&] { return where() + " has target " + std::to_string(entry.target); });
            require(entry.target != v, [&] { return where() + " is a loop"; });
            targets[entry.target] = true;
            directed.emplace_back(v, entry.target, entry.weight);
            reversed.emplace_back(entry.target, v, entry.weight);
        }
        for (uint8_t x = 0; x < targets.size(); ++x) {
            require(graph.neighbourSets()[v].contains(x) == targets[x], [&] {
                return "the set of vertex " + std::to_string(v) + " and its range disagree on " + std::to_string(x);
            });
        }
    }
    require(next == graph.entryCount() + 1u, [&] {
        return "the ranges end before entry " + std::to_string(next) + ", the list after " +
               std::to_string(graph.entryCount());
    });
    std::sort(directed.begin(), directed.end());
    std::sort(reversed.begin(), reversed.end());
    require(directed == reversed, "an entry without its mirror");
}

// The lightest entry of from's range to `to`, the lowest index among equally light ones; 0 when none.
uint16_t lightestEntryOf(const Graph& graph, uint8_t from, uint8_t to) {
    uint16_t chosen = 0;
    for (const uint16_t k : graph.entriesOf(from)) {
        if (graph.entry(k).target == to && (chosen == 0 || graph.entry(k).weight < graph.entry(chosen).weight)) {
            chosen = k;
        }
    }
    return chosen;
}

// The pairs of the tree's sets, each once, smaller vertex first.
std::vector<std::pair<uint8_t, uint8_t>> treePairs(const Tree& tree, uint8_t n) {
    const NeighbourSets sets = tree.neighbourSets();
    std::vector<std::pair<uint8_t, uint8_t>> pairs;
    for (uint8_t u = 1; u <= n; ++u) {
        for (uint8_t x = 0; x < 64; ++x) {
            if (!sets[u].contains(x)) continue;
            require(x >= 1 && x <= n && x != u,
                    [&] { return "the tree set of " + std::to_string(u) + " holds " + std::to_string(x); });
            require(sets[x].contains(u), [&] { return "the tree holds " + pairName(u, x) + " one way only"; });
            if (u < x) pairs.emplace_back(u, x);
        }
    }
    for (uint8_t x = n + 1; x <= MaxVertices; ++x) {
        require(sets[x].empty(), [&] { return "the tree set of " + std::to_string(x) + ", no vertex, holds some"; });
    }
    return pairs;
}

struct EdgeRow {
    uint8_t inTree, joining;
    uint32_t weight;
};

std::optional<uint32_t> takeNumber(std::string_view& text) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

bool takePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::optional<EdgeRow> parseEdgeRow(std::string_view text) {
    if (!takePrefix(text, EdgeRowStart)) return std::nullopt;
    const auto inTree = takeNumber(text);
    if (!inTree || !takePrefix(text, ",")) return std::nullopt;
    const auto joining = takeNumber(text);
    if (!joining || !takePrefix(text, EdgeRowMiddle)) return std::nullopt;
    const auto weight = takeNumber(text);
    if (!weight || !text.empty() || *inTree > MaxVertices || *joining > MaxVertices) return std::nullopt;
    return EdgeRow{static_cast<uint8_t>(*inTree), static_cast<uint8_t>(*joining), *weight};
}

// The texts of the report's rows on the screen, top to bottom, up to its footer.
std::vector<std::string> reportTexts(const Screen& screen) {
    std::vector<std::string> texts;
    for (uint8_t y = 1; y <= ScreenHeight; ++y) {
        const std::string side = testing::screenText(screen, BoxSideColumn, BoxSideColumn, y);
        if (side == FooterCorner) return texts;
        if (side != BoxSide) continue;
        std::string text = testing::screenText(screen, RowTextFirstColumn, RowTextLastColumn, y);
        text.erase(text.find_last_not_of(' ') + 1);
        texts.push_back(text);
    }
    fail("no footer under the report");
}

// The tree the search gives and the report it wrote, against the reference.
void checkTree(const Graph& graph, const Tree& tree, const Reference& reference, const Screen& screen) {
    const uint8_t n = graph.vertexCount();
    require(tree.vertexCount() == n, [&] { return "a tree of " + std::to_string(tree.vertexCount()) + " vertices"; });
    // Each edge is the entry it names, the lightest of its pair.
    uint32_t total = 0;
    for (const TreeEdge& edge : tree.edges()) {
        const auto name = [&] { return pairName(edge.inTree, edge.joining); };
        require(edge.entry >= 1 && edge.entry <= graph.entryCount() && reference.ownerOf(edge.entry) == edge.inTree &&
                    graph.entry(edge.entry) == EdgeEntry{edge.joining, edge.weight},
                [&] { return "the tree edge " + name() + " is not its entry " + std::to_string(edge.entry); });
        require(edge.weight == reference.lightestOf(edge.inTree, edge.joining),
                [&] { return "the tree edge " + name() + " is not its pair's lightest entry"; });
        total += edge.weight;
    }
    require(tree.totalWeight() == total, [&] {
        return "the tree's total is " + std::to_string(tree.totalWeight()) + ", its edges weigh " +
               std::to_string(total);
    });
    const auto pairs = treePairs(tree, n);
    require(pairs.size() == tree.edges().size(), "the tree holds a pair twice");

    // The pairs make one tree: no cycle, so each pair joins two parts.
    std::array<uint8_t, MaxVertices + 1> part{};
    std::iota(part.begin(), part.end(), uint8_t{0});
    uint32_t weight = 0;
    for (const auto& pair : pairs) {
        const uint8_t u = pair.first, v = pair.second;
        require(reference.isEdge(u, v),
                [&] { return "the tree holds " + pairName(u, v) + ", which is no edge of the graph"; });
        require(part[u] != part[v], [&] { return "the tree has a cycle through " + pairName(u, v); });
        const uint8_t gone = part[u];
        for (uint8_t x = 1; x <= n; ++x) {
            if (part[x] == gone) part[x] = part[v];
        }
        weight += reference.lightestOf(u, v);
    }
    require(tree.spansAllVertices() == reference.connected(), [&] {
        return std::string("the tree ") + (tree.spansAllVertices() ? "spans" : "does not span") + " the graph";
    });

    if (reference.connected()) {
        require(pairs.size() == n - 1u, [&] {
            return "a connected graph on " + std::to_string(n) + " vertices left a tree of " +
                   std::to_string(pairs.size()) + " edges";
        });
        require(weight == reference.componentTreeWeight(reference.componentOf(1)), [&] {
            return "the tree weighs " + std::to_string(weight) + ", the lightest spanning tree " +
                   std::to_string(reference.componentTreeWeight(reference.componentOf(1)));
        });
    } else if (!pairs.empty()) {
        // The growth stops once no entry leaves the tree: it spans one whole component, at its least weight.
        const uint8_t c = reference.componentOf(pairs.front().first);
        for (const auto& pair : pairs) require(reference.componentOf(pair.first) == c, "the tree spans two components");
        require(pairs.size() + 1 == reference.componentSize(c), "the tree stopped short of its component");
        require(weight == reference.componentTreeWeight(c), "the tree of a component is not its lightest");
    } else {
        require(!reference.hasEntries(), "a graph with edges left an empty tree");
    }

    const std::vector<std::string> texts = reportTexts(screen);
    require(!texts.empty(), "a report without rows");
    if (reference.connected()) {
        std::string_view last = texts.back();
        require(takePrefix(last, TotalRowStart) && takeNumber(last) == weight && last.empty(), [&] {
            return "the total row reads \"" + texts.back() + "\", the tree weighs " + std::to_string(weight);
        });
    } else {
        require(texts.back() == DisconnectedRow,
                [&] { return "a disconnected graph ends its report with \"" + texts.back() + "\""; });
    }
    if (n > WholeReportVertices) return;

    // The whole report is on the screen: one row per tree edge, in the order they joined.
    require(texts.size() == pairs.size() + 1, [&] {
        return "the report has " + std::to_string(texts.size()) + " rows for " + std::to_string(pairs.size()) +
               " tree edges";
    });
    std::array<bool, MaxVertices + 1> grown{};
    std::vector<std::pair<uint8_t, uint8_t>> reported;
    for (std::size_t r = 0; r + 1 < texts.size(); ++r) {
        const auto row = parseEdgeRow(texts[r]);
        require(row.has_value(), [&] { return "report row \"" + texts[r] + "\""; });
        const std::string name = pairName(row->inTree, row->joining);
        require(row->inTree != row->joining && row->inTree >= 1 && row->joining >= 1 && row->inTree <= n &&
                    row->joining <= n,
                [&] { return "report row " + name; });
        if (r == 0) {
            require(row->weight == reference.lightestEntry(),
                    [&] { return "the first edge " + name + " is not the lightest"; });
            grown[row->inTree] = true;
        }
        require(grown[row->inTree] && !grown[row->joining],
                [&] { return "report row " + name + " does not join a new vertex"; });
        require(reference.isEdge(row->inTree, row->joining) &&
                    row->weight == reference.lightestOf(row->inTree, row->joining),
                [&] { return "report row " + name + " with weight " + std::to_string(row->weight); });
        grown[row->joining] = true;
        const TreeEdge& edge = tree.edges()[r];
        require(row->inTree == edge.inTree && row->joining == edge.joining && row->weight == edge.weight, [&] {
            return "report row " + name + " is not the tree's edge " + pairName(edge.inTree, edge.joining);
        });
        reported.emplace_back(std::min(row->inTree, row->joining), std::max(row->inTree, row->joining));
    }
    std::sort(reported.begin(), reported.end());
    require(reported == pairs, "the report names other edges than the tree holds");
}

// Up to this many vertices every pair a student may name is judged at every step.
constexpr uint8_t EveryPairVertices = 12;

// A growth of either method against a brute force over the graph's list: at
// each step the method's own edge, and the judgement of the pairs named, the
// growth going on with the last pair found right (another of the ties, often);
// at the end, its tree against the edges taken.
class GrowthCheck {
public:
    GrowthCheck(const Graph& graph, const Reference& reference, GrowthMethod method, uint8_t start)
        : graph_(graph), reference_(reference), method_(method), start_(start) {
        for (uint8_t v = 0; v <= MaxVertices; ++v) part_[v] = v;
        if (start_ != 0) inTree_[start_] = true;
    }

    void run() {
        withGrowth(method_, graph_, start_, [&](Growth& growth) { grow(growth); });
    }

private:
    void grow(Growth& growth) {
        const uint8_t n = graph_.vertexCount();
        const std::string method = method_ == GrowthMethod::Prim ? "Prim from " + std::to_string(start_) : "Kruskal";
        for (uint8_t step = 1;; ++step) {
            const auto where = [&] { return method + ", step " + std::to_string(step) + ": "; };
            const std::optional<TreeEdge> own = growth.peek();
            const uint16_t expected = ownEntry();
            require(own.has_value() == (expected != 0), [&] { return where() + "a step where none is, or none"; });
            if (!own) break;
            require(own->entry == expected, [&] {
                return where() + "entry " + std::to_string(own->entry) + " taken, " + std::to_string(expected) + " due";
            });
            require(namesItsEntry(*own), [&] { return where() + "the own edge is not its entry"; });
            std::optional<TreeEdge> lastRight;
            const auto judge = [&](uint8_t a, uint8_t b) {
                const Judgement got = growth.judge(a, b);
                const AnswerVerdict want = verdict(a, b);
                require(got.verdict == want, [&] { return where() + pairName(a, b) + " judged otherwise"; });
                if (want != AnswerVerdict::Right) return;
                const TreeEdge& edge = got.edge;
                require(((edge.inTree == a && edge.joining == b) || (edge.inTree == b && edge.joining == a)) &&
                            edge.weight == reference_.lightestOf(a, b) && namesItsEntry(edge) &&
                            edge.entry == lightestEntryOf(graph_, edge.inTree, edge.joining),
                        [&] { return where() + pairName(a, b) + " named with another entry"; });
                require(inMethodOrder(edge), [&] { return where() + pairName(a, b) + " named the other way round"; });
                lastRight = edge;
            };
            if (n <= EveryPairVertices) {
                for (uint8_t a = 1; a <= std::min<uint8_t>(n + 1, MaxVertices); ++a) {
                    for (uint8_t b = 1; b <= std::min<uint8_t>(n + 1, MaxVertices); ++b) judge(a, b);
                }
            } else {
                judge(own->inTree, own->joining);
                judge(own->joining, own->inTree);
                judge(1, n);
            }
            require(lastRight.has_value(), [&] { return where() + "the own edge is not right"; });
            growth.take(*lastRight, nullptr);
            take(*lastRight);
        }
        const Tree& tree = growth.tree();
        require(tree.edges().size() == taken_.size() && std::equal(taken_.begin(), taken_.end(), tree.edges().begin()),
                [&] { return method + ": the tree holds other edges than were taken"; });
        require(growth.spansAllVertices() == (taken_.size() + 1 >= n),
                [&] { return method + ": the tree spans the graph, or does not, against its edges"; });
    }

    bool treeEmpty() const { return method_ == GrowthMethod::Prim && start_ == 0 && taken_.empty(); }

    bool eligible(uint8_t owner, uint8_t target) const {
        if (method_ == GrowthMethod::Kruskal) return owner < target && part_[owner] != part_[target];
        return treeEmpty() || (inTree_[owner] && !inTree_[target]);
    }

    // The entry an edge names is in its first end's range, to its other end, as heavy.
    bool namesItsEntry(const TreeEdge& edge) const {
        return edge.entry >= 1 && edge.entry <= graph_.entryCount() && reference_.ownerOf(edge.entry) == edge.inTree &&
               graph_.entry(edge.entry) == EdgeEntry{edge.joining, edge.weight};
    }

    // Kruskal's edges name the lower vertex first; Prim's, once the tree has a vertex, its end in the tree.
    bool inMethodOrder(const TreeEdge& edge) const {
        if (method_ == GrowthMethod::Kruskal) return edge.inTree < edge.joining;
        return treeEmpty() || (inTree_[edge.inTree] && !inTree_[edge.joining]);
    }

    // The lowest entry of least weight among those the method may take; 0 when none or done.
    uint16_t ownEntry() const {
        if (taken_.size() + 1 >= graph_.vertexCount()) return 0;
        uint16_t chosen = 0;
        for (uint8_t v = 1; v <= graph_.vertexCount(); ++v) {
            for (const uint16_t k : graph_.entriesOf(v)) {
                if (eligible(v, graph_.entry(k).target) &&
                    (chosen == 0 || graph_.entry(k).weight < graph_.entry(chosen).weight)) {
                    chosen = k;
                }
            }
        }
        return chosen;
    }

    AnswerVerdict verdict(uint8_t a, uint8_t b) const {
        if (a > graph_.vertexCount() || b > graph_.vertexCount() || !reference_.isEdge(a, b) || a == b) {
            return AnswerVerdict::NoSuchEdge;
        }
        if (method_ == GrowthMethod::Kruskal) {
            if (part_[a] == part_[b]) return AnswerVerdict::ClosesCycle;
        } else {
            if (inTree_[a] && inTree_[b]) return AnswerVerdict::BothInTree;
            if (!treeEmpty() && !inTree_[a] && !inTree_[b]) return AnswerVerdict::NotTouchingTree;
        }
        return reference_.lightestOf(a, b) > graph_.entry(ownEntry()).weight ? AnswerVerdict::LighterExists
                                                                             : AnswerVerdict::Right;
    }

    void take(const TreeEdge& edge) {
        const uint8_t u = edge.inTree, v = edge.joining;
        inTree_[u] = inTree_[v] = true;
        const uint8_t gone = part_[v];
        for (uint8_t x = 1; x <= graph_.vertexCount(); ++x) {
            if (part_[x] == gone) part_[x] = part_[u];
        }
        taken_.push_back(edge);
    }

    const Graph& graph_;
    const Reference& reference_;
    GrowthMethod method_;
    uint8_t start_;
    std::array<bool, MaxVertices + 1> inTree_{};
    std::array<uint8_t, MaxVertices + 1> part_{};
    std::vector<TreeEdge> taken_;
};

// The call list has room for the densest graph's picture: it never loses a call.
void checkPicture(const graphics::Graphics& graphics) {
    require(!graphics.drawing().callsOverflowed, "a picture lost drawing calls");
}

// Each picture opens the display, shows and closes it; only a stop may leave the last one shown.
void checkDisplayCalls(const RecordedDisplay& display) {
    using Call = RecordedDisplay::Call;
    const std::vector<Call>& calls = display.calls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call expected = i % 3 == 0 ? Call::Open : i % 3 == 1 ? Call::Show : Call::Close;
        require(calls[i] == expected, [&] { return "display call " + std::to_string(i) + " out of turn"; });
    }
}

// What each run says of its passes, the checked one as the driver's hooks are told.
class PassRecord final : public PassHooks {
public:
    void passBegins() override { ++begun_; }
    ReportRows* reportRows() override { return nullptr; }
    void passReported(const Graph& graph) override {
        ++reported_;
        last_ = graph;
    }

    bool sameAs(const PassRecord& other) const {
        return begun_ == other.begun_ && reported_ == other.reported_ && last_ == other.last_;
    }

private:
    uint32_t begun_ = 0;
    uint32_t reported_ = 0;
    Graph last_;
};

// One graph, stage by stage in the driver's order, checked between the stages.
void runCheckedPass(Console& console, graphics::Graphics& graphics, PassRecord& record) {
    record.passBegins();
    // Not const, unlike the driver's: a search that cast the constness away is caught, not undefined.
    Graph graph = enterGraph(console);
    resetScreen(console);
    drawGraph(console, graphics, graph.vertexCount(), graph.neighbourSets());
    checkPicture(graphics);
    checkGraph(graph);
    const Reference reference(graph);
    const Graph entered = graph;
    // Prim from the lightest edge, from a vertex the list chooses, and Kruskal.
    GrowthCheck(graph, reference, GrowthMethod::Prim, 0).run();
    GrowthCheck(graph, reference, GrowthMethod::Prim,
                static_cast<uint8_t>(1 + (graph.entryCount() + 1) % graph.vertexCount()))
        .run();
    GrowthCheck(graph, reference, GrowthMethod::Kruskal, 0).run();
    const Tree tree = findSpanningTree(console, graph, record.reportRows());
    // Once for all four growths: each comparison of the whole list costs 2% of a run.
    require(graph == entered, "a growth or the search changed the graph");
    record.passReported(graph);
    checkTree(graph, tree, reference, console.screen());
    drawGraph(console, graphics, graph.vertexCount(), tree.neighbourSets());
    checkPicture(graphics);
    resetScreen(console);
}

// What the program does with a keyboard, a screen and a display of its own.
struct Run {
    ScriptedKeyboard keys;
    Console console{keys};
    RecordedDisplay display;
    graphics::Graphics graphics{console, display};
    PassRecord record;
};

ExitCode runChecked(Run& run) {
    try {
        resetScreen(run.console);
        drawTitle(run.console);
        drawStartMenu(run.console);
        while (run.console.readKey() != key::Escape) {
            runCheckedPass(run.console, run.graphics, run.record);
            drawContinueMenu(run.console);
        }
        return ExitCode::Normal;
    } catch (const ProgramStop& stop) {
        return stop.code();
    } catch (...) {
        fail("the checked run failed: " + outcomeOf(std::current_exception()).message);
    }
}

// The driver's own run must end where the checked one did: else the stages
// above no longer mirror it and want updating.
void requireSameEnd(const Run& checked, const Run& driven) {
    const std::string drift = "the checked pass and the driver's run end apart: ";
    require(checked.keys.keysLeft() == driven.keys.keysLeft(), [&] { return drift + "keys left"; });
    require(checked.keys.presentCount() == driven.keys.presentCount(), [&] { return drift + "key waits"; });
    require(checked.keys.lastScreen() == driven.keys.lastScreen(), [&] { return drift + "last screen shown"; });
    require(checked.keys.lastCursor() == driven.keys.lastCursor(), [&] { return drift + "last cursor"; });
    require(checked.console.screen() == driven.console.screen(), [&] { return drift + "screen"; });
    require(checked.display.calls() == driven.display.calls(), [&] { return drift + "display calls"; });
    require(
        testing::ModePixels(checked.graphics.drawing()).pixels == testing::ModePixels(driven.graphics.drawing()).pixels,
        [&] { return drift + "last picture"; });
    require(checked.record.sameAs(driven.record), [&] { return drift + "passes or the last graph"; });
}

}  // namespace
}  // namespace ostov

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace ostov;
    // A fresh screen, picture and record for every input, on the heap: a picture is half a megabyte.
    const auto checked = std::make_unique<Run>();
    const auto driven = std::make_unique<Run>();
    typeKeys(checked->keys, data, size);
    typeKeys(driven->keys, data, size);

    const ExitCode code = runChecked(*checked);
    checkDisplayCalls(checked->display);
    // The way out, as the driver takes it.
    checked->display.close();
    checked->console.present();
    const Outcome outcome = runToOutcome(driven->console, driven->graphics, driven->display, &driven->record);
    require(outcome.code == ExitCode::Normal || outcome.code == ExitCode::Break, [&] {
        return "the run ended with " + std::to_string(static_cast<int>(outcome.code)) + " " + outcome.message;
    });
    require(outcome.code == code, "the checked pass ended with another code than the driver's run");
    requireSameEnd(*checked, *driven);
    return 0;
}
