#pragma once

#include <cstdint>
#include <string>

#include "graph/graph_file.h"

namespace ostov {

// SplitMix64: a fixed 64-bit generator, the same on every machine and with
// every standard library, so that a seed names the same graphs everywhere.
class GraphDraws {
public:
    explicit GraphDraws(uint64_t seed) : state_(seed) {}

    uint64_t next();
    // Uniform in 1..count (count >= 1): draws below the largest multiple of
    // count that fits are reduced modulo count, the others drawn again.
    uint32_t upTo(uint32_t count);

private:
    uint64_t state_;
};

// A connected graph of n vertices (1..60), drawn in this order: a shuffle of
// 1..n (i from n down to 2, j in 1..i); each vertex of the shuffled order
// after the first joined to an earlier one; then pairs of u and v, those with
// u = v or already joined drawn again, until there are 2(n - 1) edges (every
// pair, when there are fewer); then one weight in 1..99 per edge, in the order
// the edges were made. The edges are kept in that order, lower vertex first.
FileGraph randomGraph(uint8_t vertexCount, GraphDraws& draws);

// The graphs of --random: one per pass, the k-th pass getting the k-th graph
// of the seed.
class RandomGraphs {
public:
    RandomGraphs(uint8_t vertexCount, uint64_t seed) : vertexCount_(vertexCount), seed_(seed), draws_(seed) {}

    FileGraph next() {
        ++drawn_;
        return randomGraph(vertexCount_, draws_);
    }
    uint64_t seed() const { return seed_; }
    // How many graphs next has given: the last one's place among the seed's, from 1.
    uint32_t drawn() const { return drawn_; }
    // The options that give these graphs again: "--random 12 --seed 8421".
    std::string options() const;

private:
    uint8_t vertexCount_;
    uint64_t seed_;
    GraphDraws draws_;
    uint32_t drawn_ = 0;
};

// A seed from the system's random source, for a run without --seed.
uint64_t systemSeed();

}  // namespace ostov
