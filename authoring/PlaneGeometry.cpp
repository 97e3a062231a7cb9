/*
 * Holds the measures and tests on closed polygons and segments that need a loop or several cases.
 * Polygon loops join the last vertex to the first, and an empty polygon gives zero area and
 * length, no inside and infinite distance.
 */
#include "PlaneGeometry.h"

#include <algorithm>

double SignedArea(const TPolygon& poly)
{
    double twice = 0.0;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        twice += Cross(poly[i], poly[(i + 1) % n]);
    return 0.5 * twice;
}

double Perimeter(const TPolygon& poly)
{
    double total = 0.0;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        total += Distance(poly[i], poly[(i + 1) % n]);
    return total;
}

bool PointInPolygon(const TPolygon& poly, TVec2 p)
{
    bool inside = false;
    const size_t n = poly.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const TVec2 a = poly[i];
        const TVec2 b = poly[j];
        // The strict test on both ends counts a vertex at p's height once where the outline passes
        // through, and rules out level edges before the division.
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x)
                inside = !inside;
        }
    }
    return inside;
}

double DistanceToPolygon(const TPolygon& poly, TVec2 p)
{
    double best = INFINITY;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        best = std::min(best, DistanceToSegment(p, poly[i], poly[(i + 1) % n]));
    return best;
}

namespace {

int Side(TVec2 a, TVec2 b, TVec2 p)
{
    const double c = Cross(b - a, p - a);
    return (c > 0.0) - (c < 0.0);
}

// Tests only the bounding box, so p must already be known to lie on the line ab.
bool OnSegment(TVec2 a, TVec2 b, TVec2 p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

}  // namespace

bool SegmentsTouch(TVec2 a, TVec2 b, TVec2 c, TVec2 d)
{
    const int s1 = Side(a, b, c);
    const int s2 = Side(a, b, d);
    const int s3 = Side(c, d, a);
    const int s4 = Side(c, d, b);
    if (s1 * s2 < 0 && s3 * s4 < 0)
        return true;
    // Handles touching ends and overlaps. For (0,0)-(10,0) and (5,0)-(5,5), s1 is 0 and c lies in
    // the box, so they touch.
    return (s1 == 0 && OnSegment(a, b, c)) || (s2 == 0 && OnSegment(a, b, d)) ||
           (s3 == 0 && OnSegment(c, d, a)) || (s4 == 0 && OnSegment(c, d, b));
}

