// The pseudo-random values of tracing: the start column of each curve attempt
// and the far points of the inside test.
//
// The generator is reseeded from a seed source at fixed moments (every start
// search, every inside test), so a run is reproducible when the source is.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

using TSeedSource = std::function<uint32_t()>;

// The millisecond tick count: a fresh seed for every attempt of a live run.
TSeedSource TickCountSeeds();

// first, first + 1, first + 2, ...: a fixed run whose attempts still differ.
TSeedSource CountingSeeds(uint32_t first);

class TTraceRandom {
public:
    explicit TTraceRandom(TSeedSource seeds);

    // Restarts the generator from the next seed of the source.
    void Reseed();
    uint32_t Next();

private:
    TSeedSource seeds_;
    std::mt19937 engine_;
};
