// Whole runs of the program on keys made from the input bytes. Each pass is
// driven here stage by stage, as the driver drives it, so that the store can
// be checked between the stages; a second, untouched run through the driver
// itself must then end in the very same state.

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
#include "driver/program_outcome.h"
#include "fuzz_checks.h"
#include "graph/graph_entry.h"
#include "graph/graph_store.h"
#include "graphics/graphics.h"
#include "picture/draw_graph.h"
#include "report/spanning_tree.h"
#include "search/kruskal_growth.h"
#include "search/prim_growth.h"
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

// The edges of the closed list, each undirected pair once with its lightest
// weight, and the components they make: the reference the search is held to.
class Reference {
public:
    explicit Reference(const GraphStore& store) : n_(store.vertexCount) {
        for (uint8_t v = 1; v <= n_; ++v) {
            for (uint16_t k = store.firstEdge[v]; k < store.firstEdge[v + 1]; ++k) {
                const EdgeEntry entry = store.edges[k];
                lightestEntry_ = std::min<uint32_t>(lightestEntry_, entry.weight);
                if (entry.target < v) continue;  // its mirror stands for it
                uint32_t& weight = lightest_[v][entry.target];
                weight = std::min<uint32_t>(weight, entry.weight);
            }
        }
        kruskal();
    }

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
    std::array<uint8_t, MaxVertices + 1> component_{};
    std::array<uint8_t, MaxVertices + 1> componentSize_{};
    std::array<uint32_t, MaxVertices + 1> componentWeight_{};
    uint8_t componentCount_ = 0;
};

// The five invariants of a closed list:
//   1. the ranges start at 1, follow one another in vertex order and end at nextEdge, within the list;
//   2. every target is a vertex, 1..n;
//   3. no entry is a loop, its target its own range's vertex;
//   4. every entry has its mirror: the same weight the other way, as many times;
//   5. each vertex's set holds exactly the targets of its range.
void checkClosedList(const GraphStore& store) {
    const uint8_t n = store.vertexCount;
    require(n >= 1 && n <= MaxVertices, [&] { return "vertex count " + std::to_string(n) + " accepted"; });
    const FirstEdgeIndex& first = store.firstEdge;
    require(first[1] == 1, [&] { return "the first range starts at " + std::to_string(first[1]); });
    for (uint8_t v = 1; v <= n; ++v) {
        require(first[v] <= first[v + 1],
                [&] { return "range of vertex " + std::to_string(v) + " ends before it starts"; });
    }
    require(first[n + 1] == store.nextEdge, [&] {
        return "the ranges end at " + std::to_string(first[n + 1]) + ", the list at " + std::to_string(store.nextEdge);
    });
    require(store.nextEdge <= EdgeCapacity + 1, "the list runs past its capacity");

    std::vector<std::tuple<uint8_t, uint8_t, uint16_t>> directed, reversed;
    for (uint8_t v = 1; v <= n; ++v) {
        std::array<bool, 64> targets{};
        for (uint16_t k = first[v]; k < first[v + 1]; ++k) {
            const EdgeEntry entry = store.edges[k];
            const auto where = [&] { return "entry " + std::to_string(k) + " of vertex " + std::to_string(v); };
            require(entry.target >= 1 && entry.target <= n,
                    [&] { return where() + " has target " + std::to_string(entry.target); });
            require(entry.target != v, [&] { return where() + " is a loop"; });
            targets[entry.target] = true;
            directed.emplace_back(v, entry.target, entry.weight);
            reversed.emplace_back(entry.target, v, entry.weight);
        }
        for (uint8_t x = 0; x < targets.size(); ++x) {
            require(store.adjacency[v].contains(x) == targets[x], [&] {
                return "the set of vertex " + std::to_string(v) + " and its range disagree on " + std::to_string(x);
            });
        }
    }
    std::sort(directed.begin(), directed.end());
    std::sort(reversed.begin(), reversed.end());
    require(directed == reversed, "an entry without its mirror");
}

// The pairs the search left in the sets, each once, smaller vertex first.
std::vector<std::pair<uint8_t, uint8_t>> treePairs(const GraphStore& store) {
    const uint8_t n = store.vertexCount;
    std::vector<std::pair<uint8_t, uint8_t>> pairs;
    for (uint8_t u = 1; u <= n; ++u) {
        for (uint8_t x = 0; x < 64; ++x) {
            if (!store.adjacency[u].contains(x)) continue;
            require(x >= 1 && x <= n && x != u,
                    [&] { return "the tree set of " + std::to_string(u) + " holds " + std::to_string(x); });
            require(store.adjacency[x].contains(u),
                    [&] { return "the tree holds " + pairName(u, x) + " one way only"; });
            if (u < x) pairs.emplace_back(u, x);
        }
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

// The sets the search leaves and the report it wrote, against the reference.
void checkTree(const GraphStore& store, const Reference& reference, const Screen& screen) {
    const uint8_t n = store.vertexCount;
    const auto pairs = treePairs(store);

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
        reported.emplace_back(std::min(row->inTree, row->joining), std::max(row->inTree, row->joining));
    }
    std::sort(reported.begin(), reported.end());
    require(reported == pairs, "the report names other edges than the tree holds");
}

// Up to this many vertices every pair a student may name is judged at every step.
constexpr uint8_t EveryPairVertices = 12;

// A growth of either method against a brute force over the closed list: at
// each step the method's own edge, and the judgement of the pairs named, the
// growth going on with the last pair found right (another of the ties, often).
class GrowthCheck {
public:
    GrowthCheck(const GraphStore& store, const Reference& reference, GrowthMethod method, uint8_t start)
        : store_(store), reference_(reference), method_(method), start_(start) {
        for (uint8_t v = 0; v <= MaxVertices; ++v) part_[v] = v;
        if (start_ != 0) inTree_[start_] = true;
    }

    void run() {
        const uint8_t n = store_.vertexCount;
        const auto entries = static_cast<uint16_t>(store_.nextEdge - 1);
        NeighbourSets sets = store_.adjacency;
        std::optional<TreeGrowth> prim;
        std::optional<KruskalGrowth> kruskal;
        if (method_ == GrowthMethod::Prim) {
            prim.emplace(n, entries, store_.edges, store_.firstEdge, sets, start_);
        } else {
            kruskal.emplace(n, entries, store_.edges, store_.firstEdge, sets);
        }
        Growth& growth = prim ? static_cast<Growth&>(*prim) : *kruskal;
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
            std::optional<TreeEdge> lastRight;
            const auto judge = [&](uint8_t a, uint8_t b) {
                const Judgement got = growth.judge(a, b);
                const AnswerVerdict want = verdict(a, b);
                require(got.verdict == want, [&] { return where() + pairName(a, b) + " judged otherwise"; });
                if (want != AnswerVerdict::Right) return;
                require(got.edge.weight == reference_.lightestOf(a, b) &&
                            store_.edges[got.edge.entry] == EdgeEntry{got.edge.joining, got.edge.weight},
                        [&] { return where() + pairName(a, b) + " named with another entry"; });
                lastRight = got.edge;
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
            take(lastRight->inTree, lastRight->joining);
        }
    }

private:
    bool treeEmpty() const { return method_ == GrowthMethod::Prim && start_ == 0 && taken_ == 0; }

    bool eligible(uint8_t owner, uint8_t target) const {
        if (method_ == GrowthMethod::Kruskal) return owner < target && part_[owner] != part_[target];
        return treeEmpty() || (inTree_[owner] && !inTree_[target]);
    }

    // The lowest entry of least weight among those the method may take; 0 when none or done.
    uint16_t ownEntry() const {
        if (taken_ + 1u >= store_.vertexCount) return 0;
        uint16_t chosen = 0;
        for (uint8_t v = 1; v <= store_.vertexCount; ++v) {
            for (uint16_t k = store_.firstEdge[v]; k < store_.firstEdge[v + 1]; ++k) {
                if (eligible(v, store_.edges[k].target) &&
                    (chosen == 0 || store_.edges[k].weight < store_.edges[chosen].weight)) {
                    chosen = k;
                }
            }
        }
        return chosen;
    }

    AnswerVerdict verdict(uint8_t a, uint8_t b) const {
        if (a > store_.vertexCount || b > store_.vertexCount || !reference_.isEdge(a, b) || a == b) {
            return AnswerVerdict::NoSuchEdge;
        }
        if (method_ == GrowthMethod::Kruskal) {
            if (part_[a] == part_[b]) return AnswerVerdict::ClosesCycle;
        } else {
            if (inTree_[a] && inTree_[b]) return AnswerVerdict::BothInTree;
            if (!treeEmpty() && !inTree_[a] && !inTree_[b]) return AnswerVerdict::NotTouchingTree;
        }
        return reference_.lightestOf(a, b) > store_.edges[ownEntry()].weight ? AnswerVerdict::LighterExists
                                                                             : AnswerVerdict::Right;
    }

    void take(uint8_t u, uint8_t v) {
        inTree_[u] = inTree_[v] = true;
        const uint8_t gone = part_[v];
        for (uint8_t x = 1; x <= store_.vertexCount; ++x) {
            if (part_[x] == gone) part_[x] = part_[u];
        }
        ++taken_;
    }

    const GraphStore& store_;
    const Reference& reference_;
    GrowthMethod method_;
    uint8_t start_;
    std::array<bool, MaxVertices + 1> inTree_{};
    std::array<uint8_t, MaxVertices + 1> part_{};
    uint8_t taken_ = 0;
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

// One graph, stage by stage in the driver's order, checked between the stages.
void runCheckedPass(Console& console, graphics::Graphics& graphics, GraphStore& store) {
    enterGraph(console, store);
    resetScreen(console);
    drawGraph(console, graphics, store.vertexCount, store.adjacency);
    checkPicture(graphics);
    store.firstEdge[store.vertexCount + 1] = store.nextEdge;
    checkClosedList(store);
    const Reference reference(store);
    // Prim from the lightest edge, from a vertex the list chooses, and Kruskal.
    GrowthCheck(store, reference, GrowthMethod::Prim, 0).run();
    GrowthCheck(store, reference, GrowthMethod::Prim, static_cast<uint8_t>(1 + store.nextEdge % store.vertexCount))
        .run();
    GrowthCheck(store, reference, GrowthMethod::Kruskal, 0).run();
    findSpanningTree(console, store.vertexCount, static_cast<uint16_t>(store.nextEdge - 1), store.edges,
                     store.firstEdge, store.adjacency);
    checkTree(store, reference, console.screen());
    drawGraph(console, graphics, store.vertexCount, store.adjacency);
    checkPicture(graphics);
    resetScreen(console);
}

// What the program does with a keyboard, a screen and a display of its own.
struct Run {
    ScriptedKeyboard keys;
    Console console{keys};
    RecordedDisplay display;
    graphics::Graphics graphics{console, display};
    GraphStore store;
};

ExitCode runChecked(Run& run) {
    try {
        resetScreen(run.console);
        drawTitle(run.console);
        drawStartMenu(run.console);
        while (run.console.readKey() != key::Escape) {
            runCheckedPass(run.console, run.graphics, run.store);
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
    const GraphStore& a = checked.store;
    const GraphStore& b = driven.store;
    require(a.vertexCount == b.vertexCount && a.adjacency == b.adjacency && a.edges == b.edges &&
                a.firstEdge == b.firstEdge && a.nextEdge == b.nextEdge,
            [&] { return drift + "store"; });
}

}  // namespace
}  // namespace ostov

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace ostov;
    // A fresh store, screen and picture for every input, on the heap: a picture is half a megabyte.
    const auto checked = std::make_unique<Run>();
    const auto driven = std::make_unique<Run>();
    typeKeys(checked->keys, data, size);
    typeKeys(driven->keys, data, size);

    const ExitCode code = runChecked(*checked);
    checkDisplayCalls(checked->display);
    // The way out, as the driver takes it.
    checked->display.close();
    checked->console.present();
    const Outcome outcome = runToOutcome(driven->console, driven->graphics, driven->display, driven->store);
    require(outcome.code == ExitCode::Normal || outcome.code == ExitCode::Break, [&] {
        return "the run ended with " + std::to_string(static_cast<int>(outcome.code)) + " " + outcome.message;
    });
    require(outcome.code == code, "the checked pass ended with another code than the driver's run");
    requireSameEnd(*checked, *driven);
    return 0;
}
