/*
 * Decides whether a point is strictly inside a polygon by casting a segment to a random far point
 * and counting the edges it crosses. PointInOutline first turns away empty polygons and points at
 * a vertex, then CountCrossings either settles the answer or asks for another far point. Drawing
 * again avoids having to decide what a segment through a vertex counts as.
 */
#include "PointInOutline.h"

#include "OutlineVector.h"

#include <cmath>

namespace {

// Far outside any 600 by 600 drawing: both coordinates in [100000, 149999].
TOutlinePoint DrawFarPoint(TTraceRandom& random)
{
    TOutlinePoint r;
    // x is drawn before y in separate statements, which fixes the order in which the generator's
    // numbers are used.
    r.x = double(random.Next() % 50000 + 100000);
    r.y = double(random.Next() % 50000 + 100000);
    return r;
}

bool NearVertex(const std::vector<TOutlinePoint>& vertices, const TOutlinePoint& m)
{
    for (const TOutlinePoint& v : vertices) {
        // The two axes are compared separately, so the neighbourhood of a vertex is a small square
        // and not a circle.
        if (std::fabs(v.x - m.x) < kOutlineEpsilon && std::fabs(v.y - m.y) < kOutlineEpsilon)
            return true;
    }
    return false;
}

// Redraw says that this far point cannot be used; the other three end the test.
enum class TRayCount { Inside, Outside, OnEdge, Redraw };

TRayCount CountCrossings(const std::vector<TOutlinePoint>& vertices, const TOutlinePoint& m,
                         const TOutlinePoint& r)
{
    int crossings = 0;
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const TOutlinePoint& a = vertices[i];
        const TOutlinePoint& b = vertices[(i + 1) % n];
        // A cross product near zero puts m in line with the edge, and products not above zero put
        // it between the ends. For a = (0, 0), b = (10, 0), m = (4, 0) they are -24 and 0, so m is
        // on the edge; for m = (12, 0) the first is 24, so it is not.
        if (std::fabs(Cross(a - m, b - m)) < kOutlineEpsilon &&
            (a.x - m.x) * (b.x - m.x) < kOutlineEpsilon && (a.y - m.y) * (b.y - m.y) < kOutlineEpsilon)
            return TRayCount::OnEdge;
        // Testing a alone is enough, since each vertex is the start of one edge.
        if (std::fabs(Cross(r - m, a - m)) < kOutlineEpsilon)
            return TRayCount::Redraw;
        // The edge's ends must lie on opposite sides of the segment's line, and the segment's ends
        // on opposite sides of the edge's line.
        if (Cross(a - m, r - m) * Cross(b - m, r - m) < -kOutlineEpsilon &&
            Cross(m - a, b - a) * Cross(r - a, b - a) < -kOutlineEpsilon)
            ++crossings;
    }
    return crossings % 2 == 1 ? TRayCount::Inside : TRayCount::Outside;
}

}  // namespace

bool PointInOutline(const std::vector<TOutlinePoint>& vertices, const TOutlinePoint& m,
                    TTraceRandom& random)
{
    if (vertices.empty() || NearVertex(vertices, m))
        return false;
    // Done once before the loop, so that a redraw goes on in the sequence.
    random.Reseed();
    for (int draw = 0; draw < kMaxFarPoints; ++draw) {
        // The break for Redraw leaves only the switch, and the loop goes on to the next far point.
        switch (CountCrossings(vertices, m, DrawFarPoint(random))) {
        case TRayCount::Inside: return true;
        case TRayCount::Outside:
        case TRayCount::OnEdge: return false;
        case TRayCount::Redraw: break;
        }
    }
    return false;
}
