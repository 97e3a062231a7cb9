#include "RayLevels.h"

#include "CompileRefusal.h"
#include "FractionLookup.h"
#include "OutlineCleaning.h"
#include "PolygonLocator.h"
#include "SegmentGrid.h"
#include "outline/DebugLines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Largest distance (design units) of a traced arc's image from the image of
// the chord between two of its points.
constexpr double kRayBend = 0.005;

// The disc's rotation (a Moebius map of the disc onto itself) that takes
// c to the middle, and its inverse, on points as complex numbers.
TVec2 MoebiusToMiddle(TVec2 z, TVec2 c)
{
    // (z - c) / (1 - conj(c) z)
    const TVec2 num = z - c;
    const TVec2 den{1.0 - (c.x * z.x + c.y * z.y), -(c.x * z.y - c.y * z.x)};
    const double n = Dot(den, den);
    return {(num.x * den.x + num.y * den.y) / n, (num.y * den.x - num.x * den.y) / n};
}

TVec2 MoebiusFromMiddle(TVec2 w, TVec2 c)
{
    // (w + c) / (1 + conj(c) w)
    const TVec2 num = w + c;
    const TVec2 den{1.0 + (c.x * w.x + c.y * w.y), c.x * w.y - c.y * w.x};
    const double n = Dot(den, den);
    return {(num.x * den.x + num.y * den.y) / n, (num.y * den.x - num.x * den.y) / n};
}

// The centre of the circle through the rim point `rim` and `c` that meets
// the rim at right angles (|o|^2 = 1 + r^2, so o.rim = 1 and o.c = (1 +
// |c|^2) / 2); false where that circle is a straight line through the
// disc's middle.
bool OrthogonalCircle(TVec2 rim, TVec2 c, TVec2& centre)
{
    const double det = Cross(rim, c);
    if (std::abs(det) < 1e-9)
        return false;
    const double k = 0.5 * (1.0 + Dot(c, c));
    centre = {(c.y - rim.y * k) / det, (rim.x * k - c.x) / det};
    return true;
}

// The rim point of the map's outline sample i.
TVec2 RimPoint(const TDiscMap& map, size_t i)
{
    const double a = 2.0 * std::numbers::pi * map.BoundaryFraction(i);
    return {std::cos(a), -std::sin(a)};
}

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
//
// The map is affine on each triangle of its mesh, so a straight ray's image
// is traced exactly; an arc is followed by chords, each short enough that
// no triangle it crosses bends its image away from the chord's by more
// than kRayBend.
TRay TraceRay(const TDiscMap& map, TVec2 rim, bool hyperbolic)
{
    const TVec2 c = map.CentreImage();
    TRay ray;
    ray.points.push_back(map.ToShape(rim));
    int triangle = -1;
    double stretch = 0.0;
    TVec2 arcCentre;
    // A walk that leaves the mesh (rounding at its rim) ends the ray
    // straight at the centre; the plan's checks judge what that gives.
    if (!hyperbolic || !OrthogonalCircle(rim, c, arcCentre)) {
        if (!map.AppendSegmentImage(rim, c, INFINITY, triangle, ray.points, stretch))
            ray.points.push_back(map.ToShape(c));
    } else {
        // The hyperbolic line is the radius toward `direction` of the disc
        // turned by the rotation that takes c' to its middle.
        const TVec2 direction = MoebiusToMiddle(rim, c);
        const double radius = Distance(arcCentre, rim);
        double rho = 1.0;
        double step = 1.0 / 256.0;
        TVec2 from = rim;
        while (rho > 0.0) {
            const double next = std::max(0.0, rho - step);
            const TVec2 to = next > 0.0 ? MoebiusFromMiddle(direction * next, c) : c;
            const double half = 0.5 * Distance(from, to);
            const double sagitta = radius - std::sqrt(std::max(0.0, radius * radius - half * half));
            const double limit = sagitta > 0.0 && step > 1e-12 ? kRayBend / sagitta : INFINITY;
            if (!map.AppendSegmentImage(from, to, limit, triangle, ray.points, stretch)) {
                if (std::isfinite(limit)) {
                    step *= 0.5;
                    continue;
                }
                ray.points.push_back(map.ToShape(c));
                break;
            }
            from = to;
            rho = next;
            // A chord twice as long has four times the sagitta.
            if (4.0 * stretch * sagitta < kRayBend)
                step *= 2.0;
        }
    }
    ray.run.reserve(ray.points.size());
    ray.run.push_back(0.0);
    for (size_t i = 1; i < ray.points.size(); ++i)
        ray.run.push_back(ray.run.back() + Distance(ray.points[i - 1], ray.points[i]));
    return ray;
}

namespace {

// Shares of a ray at which neighbouring rays are compared.
constexpr double kPartingShares[] = {0.001, 0.003, 0.01, 0.03, 0.1, 0.2, 0.35, 0.5, 0.7};

// How far apart two rays run: the largest distance of their points at the
// same shares of their lengths.
double Parting(const TRay& a, const TRay& b)
{
    double parting = 0.0;
    for (double share : kPartingShares)
        parting = std::max(parting, Distance(a.At(share * a.Length()), b.At(share * b.Length())));
    return parting;
}

// Round an inward corner the rays fan out: a level through their points
// would cut across the corner's round and meet the level before it. Rays
// from rim angles between two that part by more than `maxGap` are added
// (halving the angle, a few times at most). `a` may lie in `rays`: it is
// read only before anything is added; `b` must not.
void AddRaysBetween(const TDiscMap& map, const TRayLevelOptions& options, double maxGap, double angleA,
                    const TRay& a, double angleB, const TRay& b, int depth, std::vector<TRay>& rays)
{
    if (depth == 0 || Parting(a, b) <= maxGap)
        return;
    const double angle = 0.5 * (angleA + angleB);
    TRay middle = TraceRay(map, {std::cos(angle), -std::sin(angle)}, options.hyperbolic);
    AddRaysBetween(map, options, maxGap, angleA, a, angle, middle, depth - 1, rays);
    rays.push_back(middle);
    AddRaysBetween(map, options, maxGap, angle, rays.back(), angleB, b, depth - 1, rays);
}

// A ray from every outline sample of the map (each vertex and every
// boundary spacing between), so that the levels pass near every vertex.
std::vector<TRay> TraceSampleRays(const TDiscMap& map, const TRayLevelOptions& options)
{
    std::vector<TRay> rays;
    rays.reserve(map.BoundaryCount());
    for (size_t i = 0; i < map.BoundaryCount(); ++i)
        rays.push_back(TraceRay(map, RimPoint(map, i), options.hyperbolic));
    return rays;
}

// The rays of the outline samples, with more where neighbours part by more
// than `maxGap`.
std::vector<TRay> WithRaysBetween(const TDiscMap& map, const TRayLevelOptions& options, double maxGap,
                                  std::vector<TRay> base)
{
    constexpr int kHalvings = 5;
    const size_t count = base.size();
    std::vector<TRay> rays;
    rays.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const double angle = 2.0 * std::numbers::pi * map.BoundaryFraction(i);
        const double next = 2.0 * std::numbers::pi * (i + 1 < count ? map.BoundaryFraction(i + 1) : 1.0);
        // The first ray is wanted again after the last: it stays in `base`
        // (a reference into `rays` would not outlive the rays added).
        if (i == 0)
            rays.push_back(base[i]);
        else
            rays.push_back(std::move(base[i]));
        AddRaysBetween(map, options, maxGap, angle, rays.back(), next, base[(i + 1) % count], kHalvings, rays);
    }
    return rays;
}

// How far along `ray` the level at `share` lies: plain, the same share of
// every ray. The engine lays the picture's radius along each spoke by
// length, and the spokes leave the centre at angles spaced by the inner
// levels' arc length, so by the centre a cell's area grows with its
// spoke's length: an E's arm tips get ten times the spine's. With
// `evenLength` (a typical ray length) set, inner levels reach farther
// along long rays (by the centre, with the 1.5th power of the ray's
// length), which gives long spokes more of the picture's angles there.
double Reach(const TRay& ray, double share, double evenLength)
{
    const double length = ray.Length();
    if (evenLength <= 0.0 || length <= 0.0)
        return share * length;
    // Rays run from the outline (share 0) to the centre (share 1).
    const double k = std::sqrt(evenLength / length);
    const double fromCentre = 1.0 - share;
    return length - length * fromCentre / (fromCentre + share * k);
}

TPolygon LevelAt(const std::vector<TRay>& rays, double share, double evenLength)
{
    TPolygon level;
    level.reserve(rays.size());
    for (const TRay& ray : rays) {
        const TVec2 p = ray.At(Reach(ray, share, evenLength));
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

// The first levels of a plan lie this share of the way along the rays or
// less. When levels at these shares of the outline samples' rays have no
// band from the level before that passes, neither have the rays added
// between them: adding them would be wasted.
constexpr double kProbeShares[] = {0.0005, 0.002, 0.006, 0.02};

// Levels within this distance of the centre (design units) are tried as
// the last before the ring.
constexpr double kRingEndRadius = 10.0;

bool FirstBandMayPass(const std::vector<TRay>& rays, const TPolygon& last, double p0Length, double evenLength,
                      const TPolygonLocator& locator, const TLevelOptions& options, TBandVerdict& verdict)
{
    for (double share : kProbeShares) {
        TPolygon probe;
        probe.reserve(rays.size());
        for (const TRay& ray : rays)
            probe.push_back(ray.At(Reach(ray, share, evenLength)));
        // Until a band is judged, the refusal names where a probe touches P0.
        if (!ClosedCurveIsSimple(probe) || ClosedCurvesTouch(last, probe, kStoredGap, &verdict.where))
            continue;
        verdict = CheckBand(last, probe, p0Length, locator);
        if (verdict.deepestFoldPx <= options.foldBudgetPx && !verdict.leavesOutline)
            return true;
    }
    return false;
}

}  // namespace

TStatus PlanRayLevels(const TPreparedOutline& outline, const TPolygonLocator& locator, TMapRays& mapRays,
                      const TLevelOptions& options, const TRayLevelOptions& rayOptions, std::vector<TLevel>& levels)
{
    const double p0Length = Perimeter(outline.outline);
    if (levels.empty())
        levels.push_back({outline.outline, 0.0, false});
    const int kind = rayOptions.hyperbolic ? 1 : 0;
    std::vector<TRay>& sampleRays = mapRays.samples[kind];
    if (sampleRays.empty())
        sampleRays = TraceSampleRays(mapRays.map, rayOptions);
    const double evenLength =
        rayOptions.evenCentre ? std::sqrt(std::abs(SignedArea(levels.back().points)) / std::numbers::pi) : 0.0;
    if (TBandVerdict verdict;
        !FirstBandMayPass(sampleRays, levels.back().points, p0Length, evenLength, locator, options, verdict))
        return CannotMapBand(verdict);
    std::vector<TRay>& rays = mapRays.all[kind];
    if (rays.empty())
        rays = WithRaysBetween(mapRays.map, rayOptions, options.sampleGapPx * kDesignPerCheckPixel, sampleRays);
    const size_t count = rays.size();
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
    // Close to the centre a level may bend round it (the rays' last parts
    // swirl in the disc map's coarse middle) and no deeper one be had: the
    // plan then ends from the last level that could end at the ring.
    TPolygon lastEnd;
    size_t lastEndLevel = 0;
    auto NoteRingEnd = [&](const TPolygon& level) {
        double radius = 0.0;
        for (TVec2 p : level)
            radius = std::max(radius, Distance(p, outline.centre));
        if (radius > kRingEndRadius || !IsStarShapedWithMargin(level, outline.centre, 0.0))
            return;
        TPolygon ring = ScaledRing(level, outline.centre, options);
        if (!ringBandPasses(level, ring))
            ring = TinyRing(level, outline.centre, options);
        if (ringBandPasses(level, ring)) {
            lastEnd = std::move(ring);
            lastEndLevel = levels.size() - 1;
        }
    };
    while (!ReadyForRing(levels.back().points, outline.centre, options)) {
        if (int(levels.size()) >= options.maxLevels)
            return RefuseLongArm(FarthestPoint(levels.back().points, outline.centre));
        const TPolygon& last = levels.back().points;
        const int samples = std::max(1000, int(2.0 * Perimeter(last) / kDesignPerCheckPixel));
        TStuckPlace stuck;
        double touching = 0.0;
        double tooFar = INFINITY;
        for (int attempt = 0;; ++attempt) {
            const double next = std::min(share + step, kLastShare);
            TPolygon candidate =
                SimplifyClosedCurve(LevelAt(rays, next, evenLength), std::min(options.levelTolerance, 2.0 * next));
            const bool simple = ClosedCurveIsSimple(candidate);
            TVec2 touch = simple ? candidate[0] : TVec2{};  // else where its first point lies outside the last
            if (!simple || ClosedCurvesTouch(last, candidate, kStoredGap, &touch) ||
                !PointInPolygon(last, candidate[0])) {
                if (simple)
                    stuck.OfferTouch(touch);
                touching = std::max(touching, step);
            } else {
                const TStepJudgement judged =
                    JudgeStep(last, candidate, samples, maxStep, options.foldBudgetPx, p0Length, locator);
                stuck.Offer(judged);
                if (judged.good && next < kLastShare) {
                    share = next;
                    levels.push_back({std::move(candidate), share, false});
                    NoteRingEnd(levels.back().points);
                    if (judged.moved < 0.5 * maxStep)
                        step *= 1.5;
                    break;
                }
                tooFar = std::min(tooFar, step);
            }
            step = std::isfinite(tooFar) ? (touching > 0.0 ? 0.5 * (touching + tooFar) : 0.5 * tooFar) : 2.0 * step;
            if (step < 1e-9 || attempt > 60 || tooFar - touching < 1e-6 * tooFar) {
                if (lastEnd.size() >= 3) {
                    // Back to the last level that could end at the ring.
                    levels.resize(lastEndLevel + 1);
                    levels.push_back({std::move(lastEnd), 1.0, true});
                    return TStatus::Success();
                }
                return RefuseNarrowPart(stuck.Where(FarthestPoint(last, outline.centre)));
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
