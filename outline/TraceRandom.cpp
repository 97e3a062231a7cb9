/*
 * Gives tracing its pseudo-random values from a Mersenne Twister that each Reseed restarts with
 * one seed drawn from the source, so equal seeds and equal calls give equal values.
 */
#include "TraceRandom.h"

#include <chrono>
#include <utility>

TSeedSource TickCountSeeds()
{
    return [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    };
}

TSeedSource CountingSeeds(uint32_t first)
{
    return [next = first]() mutable { return next++; };
}

TTraceRandom::TTraceRandom(TSeedSource seeds) : seeds_(std::move(seeds))
{
}

void TTraceRandom::Reseed()
{
    // An empty source falls back to the engine's fixed default seed, so each reseed then repeats
    // the same run.
    engine_.seed(seeds_ ? seeds_() : std::mt19937::default_seed);
}

uint32_t TTraceRandom::Next()
{
    return static_cast<uint32_t>(engine_());
}
