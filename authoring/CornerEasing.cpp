#include "CornerEasing.h"

#include "ClipperPaths.h"
#include "PolygonLocator.h"
#include "SegmentGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// The first offset's depth: its slide past a corner is a few times this,
// well within the quarter pixel a spoke may stray.
constexpr double kFirstDepth = 0.005;

// The start inserted on the ray may fall a hair from a vertex of the offset:
// once stored, the two could fold the curve onto itself.
void DropPointsCrowdingTheStart(TPolygon& offset)
{
    while (offset.size() > 3 && Distance(offset[1], offset[0]) < kStoredGap)
        offset.erase(offset.begin() + 1);
    while (offset.size() > 3 && Distance(offset.back(), offset[0]) < kStoredGap)
        offset.pop_back();
}

// Inward offset of `outline` by `depth`, rounded at inward corners, started
// and directed like it. False when the offset is not one curve around the
// centre.
bool OffsetInward(const TPreparedOutline& outline, double depth, TPolygon& offset)
{
    const ClipperLib::Path path = ToClipperPath(outline.outline);
    ClipperLib::Paths solution;
    try {
        ClipperLib::ClipperOffset offsetter;
        offsetter.ArcTolerance = std::min(0.005, 0.25 * depth) * kClipperScale;
        offsetter.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        offsetter.Execute(solution, -depth * kClipperScale);
    } catch (...) {
        return false;  // coordinates out of the offsetter's range
    }
    // Points closer than a few stored steps could fold the curve once stored.
    if (solution.size() == 1)
        ClipperLib::CleanPolygon(solution[0], kStoredGap * kClipperScale);
    if (solution.size() != 1 || solution[0].size() < 3)
        return false;
    offset = FromClipperPath(solution[0]);
    if ((SignedArea(offset) < 0.0) != (SignedArea(outline.outline) < 0.0))
        std::reverse(offset.begin(), offset.end());
    if (!PointInPolygon(offset, outline.centre) || DistanceToPolygon(offset, outline.centre) < kMinCentreClearance ||
        !StartOnRightRay(outline.centre, offset))
        return false;
    DropPointsCrowdingTheStart(offset);
    return offset.size() >= 3 && ClosedCurveIsSimple(offset);
}

bool BandPasses(const TPolygon& outer, const TPolygon& inner, double p0Length, const TPolygonLocator& locator,
                const TLevelOptions& options)
{
    if (ClosedCurvesTouch(outer, inner, kStoredGap))
        return false;
    const TBandVerdict verdict = CheckBand(outer, inner, p0Length, locator);
    return verdict.deepestFoldPx <= options.foldBudgetPx && !verdict.leavesOutline;
}

}  // namespace


bool HasSharpInwardCorner(const TPolygon& outline)
{
    // Inward turning gathered over a short stretch of the outline: a traced
    // corner is a few short edges, not one vertex.
    constexpr double kStretch = 6.0;    // design units
    constexpr double kSharpTurn = 1.0;  // radians
    const size_t n = outline.size();
    const double orientation = SignedArea(outline) < 0.0 ? -1.0 : 1.0;
    std::vector<double> turn(n), length(n);
    for (size_t i = 0; i < n; ++i) {
        const TVec2 a = outline[(i + n - 1) % n], b = outline[i], c = outline[(i + 1) % n];
        turn[i] = orientation * std::atan2(Cross(b - a, c - b), Dot(b - a, c - b));
        length[i] = Distance(b, c);
    }
    for (size_t i = 0; i < n; ++i) {
        double inward = 0.0, run = 0.0;
        for (size_t k = 0; k < n && run <= kStretch; ++k) {
            const size_t j = (i + k) % n;
            inward -= turn[j];
            if (inward >= kSharpTurn)
                return true;
            run += length[j];
        }
    }
    return false;
}

namespace {

// A plan of offsets under way.
struct TEasing {
    TEasedLevels eased;
    double growth = 2.0;
    bool stopped = false;
};

// Steps `easing` deeper toward `depthLimit`, until it stops or the next
// step would pass `pause`.
void Advance(const TPreparedOutline& outline, const TPolygonLocator& locator, const TLevelOptions& options,
             double depthLimit, double pause, TEasing& easing)
{
    const double p0Length = Perimeter(outline.outline);
    constexpr double kSmallestGrowth = 1.03;
    double& depth = easing.eased.depth;
    while (!easing.stopped && depth < depthLimit) {
        const double next = depth == 0.0 ? kFirstDepth : std::min(depth * easing.growth, depthLimit);
        if (next > pause)
            return;
        TPolygon offset;
        if (!OffsetInward(outline, next, offset)) {
            easing.stopped = true;  // a neck splits it, or the centre is near: the flow goes on from here
        } else if (BandPasses(easing.eased.levels.back().points, offset, p0Length, locator, options)) {
            easing.eased.levels.push_back({std::move(offset), 0.0, false});
            depth = next;
            easing.growth = std::min(2.0, easing.growth * 1.25);
        } else if (depth == 0.0 || easing.growth < kSmallestGrowth) {
            easing.stopped = true;
        } else {
            easing.growth = std::sqrt(easing.growth);
        }
    }
}

}  // namespace

std::vector<TEasedLevels> PlanEasingLevels(const TPreparedOutline& outline, const TPolygonLocator& locator,
                                           const TLevelOptions& options, const std::vector<double>& depthLimits)
{
    std::vector<TEasedLevels> plans;
    if (depthLimits.empty())
        return plans;
    TEasing shared;
    shared.eased.levels.push_back({outline.outline, 0.0, false});
    for (double limit : depthLimits) {
        Advance(outline, locator, options, depthLimits.back(), limit, shared);
        TEasing own = shared;
        Advance(outline, locator, options, limit, INFINITY, own);
        plans.push_back(std::move(own.eased));
    }
    return plans;
}
