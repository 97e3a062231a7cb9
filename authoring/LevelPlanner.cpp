#include "LevelPlanner.h"

#include "CompileRefusal.h"
#include "FractionLookup.h"
#include "OutlineCleaning.h"
#include "PolygonLocator.h"
#include "SegmentGrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Points closer than this (design units) are merged; far above the
// 1/10000-assist-unit resolution of a stored point.
constexpr double kMergeDistance = 1e-3;

// Chords of a level may cut inside its true curve by at most this much
// (design units): near inward corners levels hug the outline closely.
constexpr double kMaxSagitta = 0.01;

void AppendSubdivided(const TDiscMap& map, double shrink, double a0, TVec2 p0, double a1, TVec2 p1,
                      double maxGap, int depth, TPolygon& out)
{
    const TVec2 c = map.CentreImage();
    const double am = 0.5 * (a0 + a1);
    const TVec2 disc = c + (TVec2{std::cos(am), -std::sin(am)} - c) * (1.0 - shrink);
    const TVec2 pm = map.ToShape(disc);
    const bool straight = Distance(pm, (p0 + p1) * 0.5) <= kMaxSagitta;
    if (depth >= 12 || (Distance(p0, p1) <= maxGap && straight)) {
        out.push_back(p1);
        return;
    }
    AppendSubdivided(map, shrink, a0, p0, am, pm, maxGap, depth + 1, out);
    AppendSubdivided(map, shrink, am, pm, a1, p1, maxGap, depth + 1, out);
}

TPolygon MergeClosePoints(const TPolygon& poly)
{
    TPolygon out;
    for (TVec2 p : poly)
        if (out.empty() || Distance(p, out.back()) > kMergeDistance)
            out.push_back(p);
    while (out.size() > 3 && Distance(out.front(), out.back()) <= kMergeDistance)
        out.pop_back();
    return out;
}

TPolygon RingOfRadius(const TPolygon& points, TVec2 centre, double radius, bool scaled)
{
    double farthest = 0.0;
    for (TVec2 p : points)
        farthest = std::max(farthest, Distance(p, centre));
    TPolygon ring;
    for (TVec2 p : points) {
        const TVec2 d = p - centre;
        const TVec2 q = centre + d * (radius / (scaled ? farthest : Norm(d)));
        if (ring.empty() || Distance(q, ring.back()) >= kStoredGap)
            ring.push_back(q);
    }
    while (ring.size() > 3 && Distance(ring.back(), ring.front()) < kStoredGap)
        ring.pop_back();
    return ring;
}

}  // namespace

TBandVerdict CheckBand(const TPolygon& outer, const TPolygon& inner, double p0Length,
                       const TPolygonLocator& outline)
{
    constexpr double kPxPerDesign = 1.0 / kDesignPerCheckPixel;
    constexpr double kInsideTolerance = 0.24 * kDesignPerCheckPixel;  // the hard check allows 0.25
    const TFractionLookup outerArc(outer);
    const TFractionLookup innerArc(inner);
    const double step = 0.5 / (p0Length * kPxPerDesign);
    TBandVerdict verdict;
    TVec2 prevA, prevD;
    size_t outerEdge = 0, innerEdge = 0;
    for (int j = 0;; ++j) {
        const double t = std::min(1.0, j * step);
        const TVec2 a = outerArc.At(t, outerEdge);
        const TVec2 d = innerArc.At(t, innerEdge);
        if (j > 0) {
            // Cells keep the outline's direction: negative cross products.
            const double fold = std::max(TriangleFoldDepth(prevA, a, d, -1.0), TriangleFoldDepth(prevA, d, prevD, -1.0));
            if (fold * kPxPerDesign > verdict.deepestFoldPx) {
                verdict.deepestFoldPx = fold * kPxPerDesign;
                if (!verdict.leavesOutline)
                    verdict.where = a;
            }
        }
        const double len = Distance(a, d) * kPxPerDesign;
        const int pieces = std::max(1, int(std::ceil(len / 0.5)));
        const bool clear = verdict.leavesOutline || outline.SegmentClearlyInside(a, d);
        for (int k = 1; k <= pieces && !clear && !verdict.leavesOutline;
             k = outline.NextSampleBeyondClearDisc(a, d, pieces, k)) {
            if (!outline.InsideOrNear(a + (d - a) * (double(k) / pieces), kInsideTolerance)) {
                verdict.leavesOutline = true;
                verdict.where = a;
            }
        }
        prevA = a;
        prevD = d;
        if (t >= 1.0)
            break;
    }
    return verdict;
}

TStepJudgement JudgeStep(const TPolygon& last, const TPolygon& candidate, int samples, double maxStep,
                         double foldBudgetPx, double p0Length, const TPolygonLocator& outline)
{
    TStepJudgement judged;
    judged.moved = MaxFractionDisplacement(last, candidate, samples, &judged.band.where);
    if (judged.moved > maxStep)
        return judged;
    judged.band = CheckBand(last, candidate, p0Length, outline);
    judged.banded = true;
    judged.good = judged.band.deepestFoldPx <= foldBudgetPx && !judged.band.leavesOutline;
    return judged;
}

bool IsStarShapedWithMargin(const TPolygon& level, TVec2 centre, double marginSin)
{
    const size_t n = level.size();
    if (n < 3)
        return false;
    for (size_t i = 0; i < n; ++i) {
        const TVec2 a = level[i] - centre;
        const TVec2 b = level[(i + 1) % n] - centre;
        // Our direction turns clockwise in y-down coordinates: cross < 0.
        if (!(Cross(a, b) < 0.0))
            return false;
        const TVec2 mid = (a + b) * 0.5;
        const TVec2 edge = b - a;
        if (-Cross(mid, edge) < marginSin * Norm(mid) * Norm(edge))
            return false;
    }
    return true;
}

TStatus CannotMapBand(const TBandVerdict& verdict)
{
    return RefuseNarrowPart(verdict.where);
}

bool ReadyForRing(const TPolygon& level, TVec2 centre, const TLevelOptions& options)
{
    if (IsStarShapedWithMargin(level, centre, options.starMarginSin))
        return true;
    // Within a couple of pixels of the centre grazing rays no longer matter.
    double radius = 0.0;
    for (TVec2 p : level)
        radius = std::max(radius, Distance(p, centre));
    return radius <= 3.0 * kDesignPerCheckPixel && IsStarShapedWithMargin(level, centre, 0.0);
}

TPolygon LevelCurve(const TDiscMap& map, double shrink, double maxGap, double tolerance)
{
    const TVec2 c = map.CentreImage();
    // The angles of the outline samples and the midpoints between them, so
    // that near the outline a level passes every sample and cuts no corner.
    std::vector<double> angles;
    const size_t count = map.BoundaryCount();
    for (size_t i = 0; i < count; ++i) {
        const double a0 = 2.0 * std::numbers::pi * map.BoundaryFraction(i);
        const double a1 = 2.0 * std::numbers::pi * (i + 1 < count ? map.BoundaryFraction(i + 1) : 1.0);
        angles.push_back(a0);
        angles.push_back(0.5 * (a0 + a1));
    }
    angles.push_back(2.0 * std::numbers::pi);
    auto at = [&](double a) { return map.ToShape(c + (TVec2{std::cos(a), -std::sin(a)} - c) * (1.0 - shrink)); };
    TVec2 prev = at(angles[0]);
    TPolygon out{prev};
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const TVec2 next = at(angles[i + 1]);
        AppendSubdivided(map, shrink, angles[i], prev, angles[i + 1], next, maxGap, 0, out);
        prev = next;
    }
    out.pop_back();  // the angle 2 pi repeats the start
    TPolygon merged = MergeClosePoints(out);
    if (tolerance <= 0.0)
        return merged;
    // A thin level may cross itself once its points are dropped.
    TPolygon simplified = SimplifyClosedCurve(merged, tolerance);
    return ClosedCurveIsSimple(simplified) ? simplified : merged;
}

bool RingFits(const TPolygon& level, const TPolygon& ring, TVec2 centre)
{
    return ring.size() >= 3 && !ClosedCurvesTouch(level, ring, kStoredGap) && PointInPolygon(level, ring[0]) &&
           PointInPolygon(ring, centre) && DistanceToPolygon(ring, centre) >= kStoredGap;
}

TPolygon TinyRing(const TPolygon& level, TVec2 centre, const TLevelOptions& options)
{
    // Same directions from the centre as the level, one radius: the ring
    // stays star-shaped however thin the level is. A level that comes
    // nearer the centre than the ring would reach is scaled down instead,
    // as far as the ring: star-shaped about the centre, it stays inside.
    // Points closer than a few stored steps are dropped: once stored they
    // could fold the ring onto itself. Where the ring still meets a level
    // that bends close round the centre, a smaller one is taken.
    const TPolygon points = ResampleByFraction(level, options.ringPoints);
    const bool thin = DistanceToPolygon(level, centre) < 2.0 * options.ringRadius;
    TPolygon ring;
    double radius = options.ringRadius;
    for (int tries = 0; tries < 4; ++tries, radius *= 0.5) {
        ring = RingOfRadius(points, centre, radius, thin);
        if (RingFits(level, ring, centre))
            break;
    }
    return ring;
}

TStatus PlanLevels(const TPreparedOutline& outline, const TDiscMap* map, const TLevelOptions& options,
                   std::vector<TLevel>& levels)
{
    levels.clear();
    levels.push_back({outline.outline, 0.0, false});
    const TPolygonLocator locator(outline.outline);
    const double p0Length = Perimeter(outline.outline);
    const double maxStep = options.maxStepPx * kDesignPerCheckPixel;
    const double maxGap = options.sampleGapPx * kDesignPerCheckPixel;
    double shrink = 0.0;
    double step = 0.002;
    constexpr double kLastShrink = 1.0 - 1e-9;
    while (!ReadyForRing(levels.back().points, outline.centre, options)) {
        if (map == nullptr)
            return TStatus::Failure("outline is not star-shaped about the centre");
        if (int(levels.size()) >= options.maxLevels)
            return RefuseLongArm(FarthestPoint(levels.back().points, outline.centre));
        const TPolygon& last = levels.back().points;
        const int samples = std::max(1000, int(2.0 * Perimeter(last) / kDesignPerCheckPixel));
        // A step too small leaves the new level touching the last one; a
        // step too large folds spokes or takes them out of the outline.
        TStuckPlace stuck;
        double touching = 0.0;    // largest step known to touch
        double tooFar = INFINITY;  // smallest step known to fold or jump
        for (int attempt = 0;; ++attempt) {
            const double next = std::min(shrink + step, kLastShrink);
            // Levels hugging the outline keep their detail; farther in, a
            // level needs few points.
            const double tolerance = std::min(options.levelTolerance, 2.0 * next);
            TPolygon candidate = LevelCurve(*map, next, maxGap, tolerance);
            if (TVec2 touch; ClosedCurvesTouch(last, candidate, kStoredGap, &touch)) {
                stuck.OfferTouch(touch);
                touching = std::max(touching, step);
            } else {
                const TStepJudgement judged =
                    JudgeStep(last, candidate, samples, maxStep, options.foldBudgetPx, p0Length, locator);
                stuck.Offer(judged);
                if (judged.good && next < kLastShrink) {
                    shrink = next;
                    levels.push_back({std::move(candidate), shrink, false});
                    if (judged.moved < 0.5 * maxStep)
                        step *= 1.5;
                    break;
                }
                tooFar = std::min(tooFar, step);
            }
            step = std::isfinite(tooFar) ? (touching > 0.0 ? 0.5 * (touching + tooFar) : 0.5 * tooFar) : 2.0 * step;
            if (step < 1e-9 || attempt > 60 || tooFar - touching < 1e-6 * tooFar) {
                return RefuseNarrowPart(stuck.Where(FarthestPoint(last, outline.centre)));
            }
        }
    }
    levels.push_back({TinyRing(levels.back().points, outline.centre, options), 1.0, true});
    return TStatus::Success();
}
