// Polygons in design units to and from the whole-number paths the clipper
// (polyclipping) offsets and clips.
#pragma once

#include "PlaneGeometry.h"

#include <polyclipping/clipper.hpp>

#include <cmath>

// Integer units per design unit: far finer than anything stored, far from
// the clipper's coordinate limit.
inline constexpr double kClipperScale = 1e6;

inline ClipperLib::Path ToClipperPath(const TPolygon& polygon)
{
    ClipperLib::Path path;
    path.reserve(polygon.size());
    for (TVec2 p : polygon)
        path.push_back({ClipperLib::cInt(std::llround(p.x * kClipperScale)),
                        ClipperLib::cInt(std::llround(p.y * kClipperScale))});
    return path;
}

inline TPolygon FromClipperPath(const ClipperLib::Path& path)
{
    TPolygon polygon;
    polygon.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path)
        polygon.push_back({double(p.X) / kClipperScale, double(p.Y) / kClipperScale});
    return polygon;
}
