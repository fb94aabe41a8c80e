/*
 * Tells a picture or a growth as lines of text on the console. Counting edges, listing them and
 * finding the passed-over ones all go through one walk over the vertex pairs, which can leave out
 * the pairs of a second set. The picture's lines come in a fixed order: totals, edges, left-out
 * edges, untouched vertices. The growth's lines take their reasons from the step captions.
 */
#include "picture/picture_words.h"

#include <optional>
#include <string>

#include "console/text_pattern.h"
#include "picture/picture_texts.h"
#include "picture/step_captions.h"

namespace ostov {
namespace {

// One direction is enough, so an edge held in just one of its ends' sets still counts.
bool joined(const NeighbourSets& sets, uint8_t i, uint8_t j) { return sets[i].contains(j) || sets[j].contains(i); }

void join(NeighbourSets& sets, StepEdge edge) {
    // Ends out of range are dropped before they serve as indexes.
    if (edge.from < 1 || edge.from > MaxVertices || edge.to < 1 || edge.to > MaxVertices) return;
    sets[edge.from].add(edge.to);
    sets[edge.to].add(edge.from);
}

// Each pair the sets join, lower vertex first, but those of `except`.
template <typename Each>
void forEachPair(uint8_t vertexCount, const NeighbourSets& sets, const NeighbourSets* except, Each&& each) {
    for (uint8_t i = 1; i <= vertexCount; ++i) {
        // j starts above i, so an edge held both ways is visited once and no vertex meets itself:
        // 3 vertices give {1,2}, {1,3}, {2,3}.
        for (uint8_t j = i + 1; j <= vertexCount; ++j) {
            if (joined(sets, i, j) && (except == nullptr || !joined(*except, i, j))) each(i, j);
        }
    }
}

uint16_t pairCount(uint8_t vertexCount, const NeighbourSets& sets, const NeighbourSets* except = nullptr) {
    uint16_t count = 0;
    forEachPair(vertexCount, sets, except, [&count](uint8_t, uint8_t) { ++count; });
    return count;
}

void writeEdges(Console& console, uint8_t vertexCount, const NeighbourSets& sets, const NeighbourSets* except,
                const Graph* graph) {
    forEachPair(vertexCount, sets, except, [&](uint8_t i, uint8_t j) {
        // Without a graph, or for a pair it does not join, there is no weight and the edge is told
        // without a length.
        const std::optional<uint16_t> weight = graph != nullptr ? graph->lightestWeight(i, j) : std::nullopt;
        const std::string a = std::to_string(i), b = std::to_string(j);
        if (weight) {
            console.writeWordsLine(fillText(EdgeWords, {a, b, std::to_string(*weight)}));
        } else {
            console.writeWordsLine(fillText(EdgeWordsWithoutLength, {a, b}));
        }
    });
}

// Kruskal's step with edges shown as passed over, as its picture shows them:
// candidates that are neither its edge nor the tree's before it.
bool passesOver(const GrowthRecord& growth, uint8_t k) {
    NeighbourSets shownOtherwise{};
    // Step k's own edge is joined too, so it does not count as passed over. If steps 1 and 2 took
    // {1,2} and {2,3}, and step 3 takes {3,4} from the candidates {1,3} and {3,4}, then {1,3}
    // remains and the result is true.
    for (uint8_t earlier = 1; earlier <= k; ++earlier) join(shownOtherwise, growth.at(earlier).taken);
    bool any = false;
    forEachPair(MaxVertices, growth.at(k).candidates, &shownOtherwise, [&any](uint8_t, uint8_t) { any = true; });
    return any;
}

}  // namespace

void writePictureWords(Console& console, uint8_t vertexCount, const NeighbourSets& sets,
                       const NeighbourSets* wholeGraph, const PictureWords& words) {
    const std::string vertices = std::to_string(vertexCount);
    const std::string edges = std::to_string(pairCount(vertexCount, sets));
    if (words.tree != nullptr) {
        console.writeWordsLine(
            fillText(TreePictureWords, {vertices, edges, std::to_string(words.tree->totalWeight())}));
    } else {
        console.writeWordsLine(fillText(GraphPictureWords, {vertices, edges}));
    }
    writeEdges(console, vertexCount, sets, nullptr, words.graph);
    if (wholeGraph != nullptr) {
        // The count and the list after it leave out the same sets, so the number told matches the
        // lines that follow.
        console.writeWordsLine(fillText(LeftOutWords, {std::to_string(pairCount(vertexCount, *wholeGraph, &sets))}));
        writeEdges(console, vertexCount, *wholeGraph, &sets, words.graph);
    }
    std::string lonely;
    for (uint8_t v = 1; v <= vertexCount; ++v) {
        bool touched = false;
        for (uint8_t w = 1; w <= vertexCount && !touched; ++w) {
            // An edge of the whole graph touches a vertex even where the tree does not reach it,
            // as the overlay draws that edge too.
            touched = w != v && (joined(sets, v, w) || (wholeGraph != nullptr && joined(*wholeGraph, v, w)));
        }
        if (touched) continue;
        if (!lonely.empty()) lonely += ListBetween;
        lonely += std::to_string(v);
    }
    if (!lonely.empty()) console.writeWordsLine(fillText(VerticesWithoutEdges, {lonely}));
}

void writeStepWords(Console& console, const GrowthRecord& growth) {
    const uint8_t steps = growth.stepCount();
    for (uint8_t k = 1; k <= steps; ++k) {
        const GrowthRecord::Step& step = growth.at(k);
        // Only the last step can carry the note that the tree grows no further; a growth without
        // steps writes no line at all.
        const bool lastOfDisconnected = growth.endsDisconnected() && k == steps;
        const std::string why =
            reasonWords(step.reason, lastOfDisconnected,
                        {.asLight = step.asLight, .tieRule = step.tieRule, .passedOver = passesOver(growth, k)});
        console.writeWordsLine(
            fillText(StepWords, {std::to_string(k), std::to_string(steps), std::to_string(step.taken.from),
                                 std::to_string(step.taken.to), std::to_string(step.taken.weight), why}));
    }
}

}  // namespace ostov
