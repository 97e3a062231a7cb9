// Levels that round an outline's sharp inward corners before the flow.
//
// The engine pairs the points of neighbouring levels by arc-length
// fraction. A level inside a sharp inward corner goes round it on an arc
// that is longer than the corner, so the pairing slides along the level by
// an amount that grows with the level's depth, and a spoke from one side of
// the corner to a point slid past it cuts across the outside. Inward
// offsets of the outline whose depth grows step by step keep each slide
// small against the round the corner already has: the first offset is so
// close that its slide stays within the checks' tolerance, each next one
// slides by a fraction of the arc of the one before.
#pragma once

#include "LevelPlanner.h"
#include "OutlinePreparation.h"

#include <vector>

class TPolygonLocator;

// True when the outline turns inward by a sharp corner somewhere: the flow
// from the outline itself then rarely passes.
bool HasSharpInwardCorner(const TPolygon& outline);

// Offsets of P0 as deep as the band checks allow, up to a depth limit
// (design units: the inward corners are then rounds of about that radius),
// stopping early where an offset would split at a neck or lose the centre.
struct TEasedLevels {
    std::vector<TLevel> levels;  // P0, then the offsets
    double depth = 0.0;          // of the last offset: 0 when not even the first passes
};

// The offsets for each of `depthLimits` (ascending), planned together: the
// plans agree until a step would pass the smaller limit.
std::vector<TEasedLevels> PlanEasingLevels(const TPreparedOutline& outline, const TPolygonLocator& locator,
                                           const TLevelOptions& options, const std::vector<double>& depthLimits);
