// Levels for outlines that are not star-shaped about their centre, made by
// letting the outline flow inward through the disc map.
//
// The engine pairs the points of neighbouring levels by arc-length
// fraction, so a level that loses length unevenly (one cut across a finger,
// say) drags every point after the cut sideways and the spokes leave the
// outline. Here the level is a chain of markers kept evenly spaced along
// its own length at every small step, so the marker at fraction t of one
// level is the engine's point at fraction t, and the spokes follow the
// markers' paths. Each marker moves toward the centre's disc image, in the
// shape a distance per step that grows with its distance from the centre
// (so far protrusions draw back as the rest shrinks): in the disc every step
// is strictly inward, so the levels are simple and nested by construction
// (the map is one-to-one).
//
// Levels are kept as far apart as the band checks allow; the last kept
// level is star-shaped about the centre (or within a few pixels of it) and
// is followed by the tiny ring.
#pragma once

#include "DiscMap.h"
#include "LevelPlanner.h"
#include "OutlinePreparation.h"

#include <string>
#include <vector>

struct TFlowOptions {
    double markerGap = 0.4;   // design units between markers on P0
    double stepLength = 0.3;  // design units a marker at the mean distance from the centre moves per step
    int maxSteps = 40000;
    int checkEvery = 4;       // steps between two judgements of a band
    int retries = 3;          // times a stuck flow goes back to its last level with half the step
    // Largest move of a point from one level to the next, in pixels of the
    // 1000-pixel picture: twice the disc map's, since a flow's level that
    // must stop short at a corner often cannot be reached at all.
    double maxStepPx = 24.0;
};

// Plans the levels through `map`, built on the last of `levels` (on entry
// P0 and any levels made before it; empty stands for P0 alone), appending
// to them. Fails, with a reason that says where, when no band of the flow
// passes its checks.
TStatus PlanFlowLevels(const TPreparedOutline& outline, const TDiscMap& map, const TLevelOptions& levelOptions,
                       const TFlowOptions& flowOptions, std::vector<TLevel>& levels);
