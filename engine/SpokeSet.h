// A spoke set: an engine keeps one for the reduced working picture and one
// for the full-size picture, and rebuilds a set only when its key changes.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/Status.h"
#include "shapefiles/Polyline.h"

struct TSpokeSetKey {
    int32_t width = 0;
    int32_t height = 0;
    int32_t shape = -1;  // the engine's `selected` when the spokes were built
};

struct TSpokeSet {
    std::vector<TPolyline> scaledAssist;  // assist polylines scaled to the picture, measured
    std::vector<TPolyline> spokes;        // in order of increasing t
    TSpokeSetKey key;
    TStatus status;  // why the last build left no spokes (too large, out of memory); ok otherwise
};
