/*
 * Passes the edges to one GraphBuilder in the order given, then builds.
 */
#include "support/typed_graph.h"

namespace ostov::testing {

Graph graphWith(uint8_t n, const Weighted& typed) {
    GraphBuilder builder(n);
    for (const auto& [a, b, w] : typed) builder.add({a, b, w});
    return builder.build();
}

}  // namespace ostov::testing
