// Plane geometry in double precision for the shape compiler: points,
// polygons given as closed vertex lists (the last vertex joins the first),
// and the exact-enough predicates the outline checks rest on.
//
// Coordinates are design units (x right, y down) unless a caller says
// otherwise. Nothing here allocates except where a result is a list.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

struct TVec2 {
    double x = 0.0;
    double y = 0.0;
};

inline TVec2 operator+(TVec2 a, TVec2 b) { return {a.x + b.x, a.y + b.y}; }
inline TVec2 operator-(TVec2 a, TVec2 b) { return {a.x - b.x, a.y - b.y}; }
inline TVec2 operator*(TVec2 a, double s) { return {a.x * s, a.y * s}; }
inline double Dot(TVec2 a, TVec2 b) { return a.x * b.x + a.y * b.y; }
inline double Cross(TVec2 a, TVec2 b) { return a.x * b.y - a.y * b.x; }
// Plain square root: coordinates are far from overflow, and hypot is slow.
inline double Norm(TVec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline double Distance(TVec2 a, TVec2 b) { return Norm(a - b); }

using TPolygon = std::vector<TVec2>;

// Shoelace area; negative for a curve that runs right, up, left on screen
// (y down).
double SignedArea(const TPolygon& poly);

// Total length of the closed polygon.
double Perimeter(const TPolygon& poly);

// Even-odd test; points exactly on an edge may fall either way.
bool PointInPolygon(const TPolygon& poly, TVec2 p);

// Inline: the level planner calls it millions of times per shape.
inline double DistanceToSegment(TVec2 p, TVec2 a, TVec2 b)
{
    const TVec2 ab = b - a;
    const double len2 = Dot(ab, ab);
    double f = len2 > 0.0 ? Dot(p - a, ab) / len2 : 0.0;
    f = std::clamp(f, 0.0, 1.0);
    return Distance(p, a + ab * f);
}

double DistanceToPolygon(const TPolygon& poly, TVec2 p);

// True when the closed segments ab and cd share at least one point.
bool SegmentsTouch(TVec2 a, TVec2 b, TVec2 c, TVec2 d);

// How far the triangle abc is turned over against the wanted orientation
// (`sign` +1 or -1 for the sign its cross product should have): 0 when it
// is not, else its height over its longest side.
inline double TriangleFoldDepth(TVec2 a, TVec2 b, TVec2 c, double sign)
{
    const double twiceArea = Cross(b - a, c - a) * sign;
    if (twiceArea >= 0.0)
        return 0.0;
    const double longest = std::max({Distance(a, b), Distance(b, c), Distance(c, a)});
    return longest > 0.0 ? -twiceArea / longest : 0.0;
}
