/*
 * Spells a graph as the keystrokes that enter it, scanning the whole edge list once for each
 * vertex below the last.
 */
#include "driver/graph_keys.h"

#include "console/key_codes.h"

namespace ostov {
namespace {

void typeNumber(std::string& keys, uint32_t number) {
    keys += std::to_string(number);
    keys += static_cast<char>(key::Enter);
}

}  // namespace

std::string graphKeys(const FileGraph& graph, KeyWaits waits) {
    std::string keys;
    typeNumber(keys, graph.vertexCount);
    keys += waits == KeyWaits::Lines ? static_cast<char>(key::Enter) : ' ';
    for (uint8_t j = 1; j < graph.vertexCount; ++j) {
        for (const TypedEdge& edge : graph.edges) {
            if (edge.lower != j) continue;
            typeNumber(keys, edge.higher);
            typeNumber(keys, edge.weight);
        }
        typeNumber(keys, 0);
    }
    return keys;
}

}  // namespace ostov
