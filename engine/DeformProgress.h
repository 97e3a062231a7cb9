// Progress of a mapping that runs off the window's thread: the mapper counts
// the rays it has finished and stops early when asked to. Shared between the
// thread that maps and the one that watches, hence atomics.
#pragma once

#include <atomic>
#include <cstdint>

struct TDeformProgress {
    std::atomic<int64_t> raysDone{0};
    std::atomic<int64_t> raysTotal{0};  // known once the mapping starts
    std::atomic<bool> cancel{false};    // set by the watcher; the output is then incomplete
};
