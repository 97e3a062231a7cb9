#include "RayLevels.h"

#include "FractionLookup.h"
#include "OutlineCleaning.h"
#include "PolygonLocator.h"
#include "SegmentGrid.h"
#include "outline/DebugLines.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

// Largest distance (design units) of a traced ray from the chord between
// two of its points.
constexpr double kRayBend = 0.005;

}  // namespace

TVec2 TRay::At(double length) const
{
    const size_t i = size_t(std::upper_bound(run.begin(), run.end(), length) - run.begin());
    if (i == 0)
        return points.front();
    if (i >= run.size())
        return points.back();
    const double span = run[i] - run[i - 1];
    const double u = span > 0.0 ? (length - run[i - 1]) / span : 0.0;
    return points[i - 1] + (points[i] - points[i - 1]) * u;
}

// The ray from rim point `rim` runs along the disc's line to the centre's
// image c' or, `hyperbolic`, along the disc's hyperbolic line to it: a
// circular arc that meets the rim at a right angle (the disc's radius,
// turned by the rotation of the disc that takes c' to its middle). Straight
// lines spread a picture more evenly, since they run along an arm where the
// disc squeezes it into a thin band by the rim; where c' lies near the rim
// they graze it, and some run along the outline too closely for levels.
TRay TraceRay(const TDiscMap& map, TVec2 rim, double sampleGap, bool hyperbolic)
{
    using TComplex = std::complex<double>;
    const TComplex c(map.CentreImage().x, map.CentreImage().y);
    const TComplex u(rim.x, rim.y);
    const TComplex direction = (u - c) / (1.0 - std::conj(c) * u);  // on the unit circle
    auto discAt = [&](double r) {
        const TComplex z = hyperbolic ? (r * direction + c) / (1.0 + std::conj(c) * r * direction) : c + r * (u - c);
        return TVec2{z.real(), z.imag()};
    };
    TRay ray;
    int hint = -1;
    double rho = 1.0;
    double step = 1.0 / 256.0;
    ray.points.push_back(map.ToShape(rim, hint));
    ray.run.push_back(0.0);
    while (rho > 0.0) {
        const double next = std::max(0.0, rho - step);
        const TVec2 p = map.ToShape(discAt(next), hint);
        const double d = Distance(p, ray.points.back());
        // Short, and straight enough that the chord stays on the ray: round
        // an inward corner a ray bends within a fraction of a unit.
        int midHint = hint;
        const TVec2 mid = map.ToShape(discAt(0.5 * (rho + next)), midHint);
        const double bend = Distance(mid, (p + ray.points.back()) * 0.5);
        if ((d > sampleGap || bend > kRayBend) && step > 1e-12) {
            step *= 0.5;
            continue;
        }
        ray.points.push_back(p);
        ray.run.push_back(ray.run.back() + d);
        rho = next;
        if (d < 0.25 * sampleGap && bend < 0.25 * kRayBend)
            step *= 2.0;
    }
    return ray;
}

namespace {

TPolygon LevelAt(const std::vector<TRay>& rays, double share)
{
    TPolygon level;
    level.reserve(rays.size());
    for (const TRay& ray : rays) {
        const TVec2 p = ray.At(share * ray.Length());
        if (level.empty() || Distance(p, level.back()) > 1e-3)
            level.push_back(p);
    }
    while (level.size() > 3 && Distance(level.front(), level.back()) <= 1e-3)
        level.pop_back();
    return level;
}

// The level scaled toward the centre until its farthest point lies at the
// ring's radius: the same fractions, so the last spoke segments run straight
// on. Points closer than a few stored steps are dropped.
TPolygon ScaledRing(const TPolygon& level, TVec2 centre, const TLevelOptions& options)
{
    double farthest = 0.0;
    for (TVec2 p : level)
        farthest = std::max(farthest, Distance(p, centre));
    TPolygon ring;
    for (TVec2 p : ResampleByFraction(level, 4 * options.ringPoints)) {
        const TVec2 q = centre + (p - centre) * (options.ringRadius / farthest);
        if (ring.empty() || Distance(q, ring.back()) >= kStoredGap)
            ring.push_back(q);
    }
    while (ring.size() > 3 && Distance(ring.back(), ring.front()) < kStoredGap)
        ring.pop_back();
    return ring;
}

}  // namespace

TStatus PlanRayLevels(const TPreparedOutline& outline, const TDiscMap& map, const TLevelOptions& options,
                      const TRayLevelOptions& rayOptions, std::vector<TLevel>& levels)
{
    const double p0Length = Perimeter(outline.outline);
    // A ray from every outline sample of the map: each vertex, every
    // rayGap between, and the fine samples round inward corners, which the
    // levels must bend round closely.
    std::vector<TRay> rays;
    rays.reserve(map.BoundaryCount());
    for (size_t i = 0; i < map.BoundaryCount(); ++i) {
        const double a = 2.0 * std::numbers::pi * map.BoundaryDiscFraction(i);
        rays.push_back(TraceRay(map, {std::cos(a), -std::sin(a)}, rayOptions.sampleGap, rayOptions.hyperbolic));
    }
    const size_t count = rays.size();

    if (levels.empty())
        levels.push_back({outline.outline, 0.0, false});
    const TPolygonLocator locator(outline.outline);
    const double maxStep = options.maxStepPx * kDesignPerCheckPixel;
    double share = 0.0;
    double step = 0.002;
    constexpr double kLastShare = 1.0 - 1e-9;
    // Near the centre the rays run straight into it: the level scaled down
    // keeps their fractions. A level star-shaped about the centre whose band
    // to that ring passes may end the plan where no deeper level can be had.
    auto ringBandPasses = [&](const TPolygon& level, const TPolygon& ring) {
        const TBandVerdict toRing = CheckBand(level, ring, p0Length, locator);
        return RingFits(level, ring, outline.centre) && toRing.deepestFoldPx <= options.foldBudgetPx &&
               !toRing.leavesOutline;
    };
    while (!ReadyForRing(levels.back().points, outline.centre, options)) {
        if (int(levels.size()) >= options.maxLevels)
            return TStatus::Failure("cannot reach the centre within " + std::to_string(options.maxLevels) + " levels");
        const TPolygon& last = levels.back().points;
        const int samples = std::max(1000, int(2.0 * Perimeter(last) / kDesignPerCheckPixel));
        TBandVerdict verdict;
        double touching = 0.0;
        double tooFar = INFINITY;
        for (int attempt = 0;; ++attempt) {
            const double next = std::min(share + step, kLastShare);
            TPolygon candidate = SimplifyClosedCurve(LevelAt(rays, next), std::min(options.levelTolerance, 2.0 * next));
            if (!ClosedCurveIsSimple(candidate) || ClosedCurvesTouch(last, candidate, kStoredGap) ||
                !PointInPolygon(last, candidate[0])) {
                touching = std::max(touching, step);
            } else {
                const double moved = MaxFractionDisplacement(last, candidate, samples);
                verdict = CheckBand(last, candidate, p0Length, locator);
                const bool good = verdict.deepestFoldPx <= options.foldBudgetPx && !verdict.leavesOutline;
                if (good && moved <= maxStep && next < kLastShare) {
                    share = next;
                    levels.push_back({std::move(candidate), share, false});
                    if (moved < 0.5 * maxStep)
                        step *= 1.5;
                    break;
                }
                tooFar = std::min(tooFar, step);
            }
            step = std::isfinite(tooFar) ? (touching > 0.0 ? 0.5 * (touching + tooFar) : 0.5 * tooFar) : 2.0 * step;
            if (step < 1e-9 || attempt > 60 || tooFar - touching < 1e-6 * tooFar) {
                if (IsStarShapedWithMargin(last, outline.centre, 0.0)) {
                    TPolygon ring = ScaledRing(last, outline.centre, options);
                    if (!ringBandPasses(last, ring))
                        ring = TinyRing(last, outline.centre, options);
                    if (ringBandPasses(last, ring)) {
                        levels.push_back({std::move(ring), 1.0, true});
                        return TStatus::Success();
                    }
                }
                return CannotMapBand(verdict, levels.size());
            }
        }
    }
    TPolygon ring = ScaledRing(levels.back().points, outline.centre, options);
    if (!ringBandPasses(levels.back().points, ring))
        ring = TinyRing(levels.back().points, outline.centre, options);
    levels.push_back({std::move(ring), 1.0, true});
    DebugLine("compile: " + std::to_string(levels.size()) + " levels along " + std::to_string(count) + " rays");
    return TStatus::Success();
}
