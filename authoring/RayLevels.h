// Levels that follow the disc map's rays.
//
// The engine pairs the points of neighbouring levels by arc-length
// fraction, so the spokes are whatever curves those pairings make. The disc
// map's rays (images of the disc's radii toward the centre's image) spread a
// picture evenly when the picture's radius is laid along them by length;
// images of shrunk circles do not keep the rays' arc-length fractions (an
// arm's part of a circle's image shortens far faster than the rest), so
// spokes that pair them slide along the outline in thin slivers.
//
// Here each ray is traced once, and level k is the curve through the point
// a share tau_k of the way along every ray: where the rays converge evenly,
// the level's fractions are the rays' own and the spokes follow the rays.
#pragma once

#include "DiscMap.h"
#include "LevelPlanner.h"
#include "OutlinePreparation.h"
#include "PolygonLocator.h"

#include <vector>

struct TRayLevelOptions {
    bool hyperbolic = false;  // rays that meet the rim at right angles (see TraceRay)
    bool evenCentre = false;  // inner levels reach farther along long rays (see Reach)
};

// One ray as traced points from the outline to the centre, with the
// length run up to each.
struct TRay {
    TPolygon points;
    std::vector<double> run;

    double Length() const { return run.back(); }
    // The point `length` along the ray (clamped to its ends).
    TVec2 At(double length) const;
};

// The ray of `map` from the rim point `rim` to the centre's image, as the
// polyline its image is (straight rays) or lies within a small fraction of
// a design unit of (rays that meet the rim at right angles).
TRay TraceRay(const TDiscMap& map, TVec2 rim, bool hyperbolic);

// The rays of one disc map, traced once for every plan through it: those
// of the outline samples and all of them (with the rays added where
// neighbours part), straight and at right angles; empty until traced.
struct TMapRays {
    explicit TMapRays(const TDiscMap& map) : map(map) {}

    const TDiscMap& map;
    std::vector<TRay> samples[2];
    std::vector<TRay> all[2];
};

// Plans the levels through `rays.map`, built on the last of `levels` (on
// entry P0 and any levels made before it; empty stands for P0 alone),
// appending to them down to the tiny ring. `locator` is P0's. Fails, with
// the reason, when no band along the rays passes its checks.
TStatus PlanRayLevels(const TPreparedOutline& outline, const TPolygonLocator& locator, TMapRays& rays,
                      const TLevelOptions& levelOptions, const TRayLevelOptions& rayOptions,
                      std::vector<TLevel>& levels);
