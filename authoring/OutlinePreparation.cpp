/*
 * Turns a raw outline and a centre into the normal form a shape is compiled from, or returns a
 * failure with the reason. PrepareOutline runs CleanOutline, then checks the centre, fixes the
 * direction, fixes the start with StartOnRightRay and only then smooths. Each step relies on the
 * ones before it, and the caller's result is written only once all have passed.
 */
#include "OutlinePreparation.h"

#include "OutlineCleaning.h"
#include "SegmentGrid.h"
#include "imaging/Translate.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string PointText(TVec2 p)
{
    char buf[64];
    // Six significant digits need at most 13 characters a number, so the text always fits the
    // buffer.
    std::snprintf(buf, sizeof buf, "(%.6g, %.6g)", p.x, p.y);
    return buf;
}

bool InDesignSpace(TVec2 p)
{
    // Written so that a NaN coordinate fails too; the border itself is allowed.
    return p.x >= 0.0 && p.x <= kDesignSize && p.y >= 0.0 && p.y <= kDesignSize;
}

}  // namespace

bool StartOnRightRay(TVec2 centre, TPolygon& poly)
{
    const size_t n = poly.size();
    double bestX = INFINITY;
    size_t bestEdge = n;
    for (size_t i = 0; i < n; ++i) {
        const TVec2 a = poly[i];
        const TVec2 b = poly[(i + 1) % n];
        // A vertex level with the centre counts as not below it, so a crossing there is not
        // missed, and horizontal edges drop out before the division by b.y - a.y.
        if ((a.y > centre.y) == (b.y > centre.y))
            continue;
        const double x = a.x + (centre.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x > centre.x && x < bestX) {
            bestX = x;
            bestEdge = i;
        }
    }
    if (bestEdge == n)
        return false;
    const TVec2 hit{bestX, centre.y};
    TPolygon rotated;
    rotated.reserve(n + 1);
    const TVec2 a = poly[bestEdge];
    const TVec2 b = poly[(bestEdge + 1) % n];
    size_t first = (bestEdge + 1) % n;
    // A crossing at an existing vertex starts the curve there without a duplicate. Otherwise, with
    // centre (300, 300) and an edge from (400, 400) to (400, 200), (400, 300) is inserted first,
    // followed by the edge's end.
    if (a.y == centre.y && a.x == bestX)
        first = bestEdge;
    else if (!(b.y == centre.y && b.x == bestX))
        rotated.push_back(hit);
    for (size_t k = 0; k < n; ++k)
        rotated.push_back(poly[(first + k) % n]);
    poly.swap(rotated);
    return true;
}

TStatus CleanOutline(const TPolygon& raw, TPolygon& clean)
{
    if (raw.size() < 3)
        return TStatus::Failure(Format(Tr("outline has %d vertices, at least 3 are needed"), int(raw.size())));
    for (size_t i = 0; i < raw.size(); ++i) {
        if (!InDesignSpace(raw[i]))
            return TStatus::Failure(Format(Tr("vertex %d %s lies outside the 600 by 600 design space"), int(i),
                                           PointText(raw[i]).c_str()));
    }
    clean = DropRepeatedAndStraightPoints(raw);
    if (clean.size() >= 3 && !ClosedCurveIsSimple(clean))
        return TStatus::Failure(Tr("outline crosses or touches itself"));
    // Fewer than three points left means the outline collapsed in cleaning.
    if (clean.size() < 3 || std::abs(SignedArea(clean)) < 1.0)
        return TStatus::Failure(Tr("the outline encloses no area"));
    return TStatus::Success();
}

TStatus PrepareOutline(TVec2 centre, const TPolygon& raw, TPreparedOutline& out)
{
    TPolygon poly;
    if (const TStatus clean = CleanOutline(raw, poly); !clean)
        return clean;
    if (!InDesignSpace(centre))
        return TStatus::Failure(
            Format(Tr("centre %s lies outside the 600 by 600 design space"), PointText(centre).c_str()));
    // Reversing must precede the choice of start, since it would move the first point to the end.
    if (SignedArea(poly) > 0.0)
        std::reverse(poly.begin(), poly.end());
    if (!PointInPolygon(poly, centre))
        return TStatus::Failure(Format(Tr("centre %s lies outside the outline"), PointText(centre).c_str()));
    // The inside test may go either way on an edge, so the distance decides there.
    if (DistanceToPolygon(poly, centre) < kMinCentreClearance)
        return TStatus::Failure(Format(Tr("centre %s lies on the outline"), PointText(centre).c_str()));
    if (!StartOnRightRay(centre, poly))
        return TStatus::Failure(Tr("no outline edge crosses the ray to the right of the centre"));
    // Jitter goes once start and direction are fixed, so the result does not
    // depend on where the tracer began; and only where the smoother curve
    // stays simple, keeps its start and keeps the centre well inside.
    TPolygon smooth = SimplifyClosedCurve(poly, kJitterTolerance);
    // If any condition fails, the unsmoothed curve, already checked, is kept.
    if (smooth.size() >= 3 && smooth[0].x == poly[0].x && smooth[0].y == poly[0].y && ClosedCurveIsSimple(smooth) &&
        PointInPolygon(smooth, centre) && DistanceToPolygon(smooth, centre) >= kMinCentreClearance)
        poly.swap(smooth);
    out.centre = centre;
    out.outline = std::move(poly);
    return TStatus::Success();
}
