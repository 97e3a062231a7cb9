#include "LevelFlow.h"

#include "FractionLookup.h"
#include "CompileRefusal.h"
#include "OutlineCleaning.h"
#include "PolygonLocator.h"
#include "SegmentGrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A level as markers: their disc points and the shape points they map to.
struct TMarkers {
    std::vector<TVec2> disc;
    TPolygon shape;
    std::vector<int> triangle;  // the disc map's triangle each was last found in
};

TMarkers RimMarkers(const TDiscMap& map, size_t count)
{
    TMarkers m;
    m.disc.reserve(count);
    m.shape.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const double a = 2.0 * std::numbers::pi * double(i) / double(count);
        m.disc.push_back({std::cos(a), -std::sin(a)});
        m.triangle.push_back(-1);
        m.shape.push_back(map.ToShape(m.disc.back(), m.triangle.back()));
    }
    return m;
}

// Moves every marker toward the centre's disc image until its shape point
// has moved about `stepLength` times its distance from the centre over the
// mean distance. `shrink[i]` carries each marker's last relative disc step
// as the first guess of the next.
void MoveInward(const TDiscMap& map, double stepLength, TVec2 centre, TMarkers& m, std::vector<double>& shrink)
{
    const TVec2 c = map.CentreImage();
    double meanRadius = 0.0;
    for (TVec2 p : m.shape)
        meanRadius += Distance(p, centre);
    meanRadius /= double(m.shape.size());
    constexpr double kLargestShrink = 0.05;
    for (size_t i = 0; i < m.disc.size(); ++i) {
        const TVec2 d = m.disc[i] - c;
        const double length = stepLength * std::clamp(Distance(m.shape[i], centre) / meanRadius, 0.05, 4.0);
        double s = std::min(shrink[i], kLargestShrink);
        TVec2 disc = c + d * (1.0 - s);
        TVec2 shape = map.ToShape(disc, m.triangle[i]);
        // Where the disc squeezes a protrusion into a thin rim, a disc step
        // may jump far in the shape: halve it until the move is short, grow
        // it while the move is much shorter than wanted.
        for (int tries = 0; tries < 60; ++tries) {
            const double moved = Distance(shape, m.shape[i]);
            double next = s;
            if (moved > 1.5 * length)
                next = s * 0.5;
            else if (moved < 0.5 * length && s < kLargestShrink)
                next = std::min(s * 2.0, kLargestShrink);
            if (next == s)
                break;
            s = next;
            disc = c + d * (1.0 - s);
            shape = map.ToShape(disc, m.triangle[i]);
        }
        shrink[i] = s;
        m.disc[i] = disc;
        m.shape[i] = shape;
    }
}

// Spaces `count` markers evenly along the shape length of the level, the
// first staying where it is: the engine's points at fraction i / count.
TMarkers EvenlySpaced(const TMarkers& m, size_t count, const std::vector<double>& shrinkIn,
                      std::vector<double>& shrinkOut)
{
    const size_t n = m.shape.size();
    std::vector<double> cumulative(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i)
        cumulative[i + 1] = cumulative[i] + Distance(m.shape[i], m.shape[(i + 1) % n]);
    const double total = cumulative[n];
    TMarkers out;
    out.disc.reserve(count);
    out.shape.reserve(count);
    shrinkOut.assign(count, 0.0);
    size_t seg = 0;
    for (size_t k = 0; k < count; ++k) {
        const double at = total * double(k) / double(count);
        while (seg + 1 < n && cumulative[seg + 1] <= at)
            ++seg;
        const double len = cumulative[seg + 1] - cumulative[seg];
        const double u = len > 0.0 ? (at - cumulative[seg]) / len : 0.0;
        const size_t next = (seg + 1) % n;
        // Markers lie far closer than the map's triangles are wide: between
        // two, the map is as good as straight.
        out.disc.push_back(m.disc[seg] + (m.disc[next] - m.disc[seg]) * u);
        out.shape.push_back(m.shape[seg] + (m.shape[next] - m.shape[seg]) * u);
        out.triangle.push_back(m.triangle[u < 0.5 ? seg : next]);
        shrinkOut[k] = std::max(shrinkIn[seg], shrinkIn[next]);
    }
    return out;
}

}  // namespace

TStatus PlanFlowLevels(const TPreparedOutline& outline, const TDiscMap& map, const TLevelOptions& levelOptions,
                       const TFlowOptions& flowOptions, std::vector<TLevel>& levels)
{
    if (levels.empty())
        levels.push_back({outline.outline, 0.0, false});
    const TPolygonLocator locator(outline.outline);
    const double p0Length = Perimeter(outline.outline);
    const double maxStep = flowOptions.maxStepPx * kDesignPerCheckPixel;

    auto markerCount = [&](double length) {
        return std::max<size_t>(256, size_t(std::ceil(length / flowOptions.markerGap)));
    };
    TMarkers markers = RimMarkers(map, markerCount(Perimeter(levels.back().points)));
    std::vector<double> shrink(markers.disc.size(), 1e-6);

    // The markers that made the last kept level and the farthest good
    // candidate since: a flow stuck after a level goes back there with
    // smaller steps.
    struct TState {
        TMarkers markers;
        std::vector<double> shrink;
    };
    TState kept{markers, shrink}, candidateState;
    double stepLength = flowOptions.stepLength;
    int retries = 0;

    TPolygon goodCandidate;  // the farthest level since the last kept one whose band passes
    TStuckPlace stuck;  // since the last kept level, for the refusal
    int stepsSinceKept = 0;
    for (int step = 0; step < flowOptions.maxSteps; ++step) {
        MoveInward(map, stepLength, outline.centre, markers, shrink);
        std::vector<double> spaced;
        markers = EvenlySpaced(markers, markerCount(Perimeter(markers.shape)), shrink, spaced);
        shrink.swap(spaced);
        ++stepsSinceKept;
        // Bands are judged every few steps: each judgement costs far more
        // than a step.
        if (step % flowOptions.checkEvery != 0)
            continue;

        const TPolygon& last = levels.back().points;
        TPolygon candidate = SimplifyClosedCurve(markers.shape, levelOptions.levelTolerance);
        if (!ClosedCurveIsSimple(candidate))
            candidate = markers.shape;  // may cross itself too: then no band can pass
        const bool simple = ClosedCurveIsSimple(candidate);
        const int samples = std::max(1000, int(2.0 * Perimeter(last) / kDesignPerCheckPixel));
        bool good = false;
        TVec2 touch = simple ? candidate[0] : TVec2{};  // else where its first point lies outside the last
        if (simple && !ClosedCurvesTouch(last, candidate, kStoredGap, &touch) && PointInPolygon(last, candidate[0])) {
            const TStepJudgement judged =
                JudgeStep(last, candidate, samples, maxStep, levelOptions.foldBudgetPx, p0Length, locator);
            good = judged.good;
            stuck.Offer(judged);
        } else if (simple) {
            stuck.OfferTouch(touch);
        }
        // Any level star-shaped about the centre may end at the ring, when
        // the band between them passes.
        if (good && IsStarShapedWithMargin(candidate, outline.centre, 0.0)) {
            TPolygon ring = TinyRing(candidate, outline.centre, levelOptions);
            const TBandVerdict toRing = CheckBand(candidate, ring, p0Length, locator);
            if (RingFits(candidate, ring, outline.centre) && toRing.deepestFoldPx <= levelOptions.foldBudgetPx &&
                !toRing.leavesOutline) {
                levels.push_back({std::move(candidate), 0.0, false});
                levels.push_back({std::move(ring), 1.0, true});
                return TStatus::Success();
            }
        }
        if (good) {
            goodCandidate = std::move(candidate);
            candidateState = {markers, shrink};
        } else if (!goodCandidate.empty()) {
            levels.push_back({std::move(goodCandidate), 0.0, false});
            goodCandidate.clear();
            kept = std::move(candidateState);
            stepsSinceKept = 0;
            stuck = {};
            if (int(levels.size()) >= levelOptions.maxLevels)
                return RefuseLongArm(FarthestPoint(levels.back().points, outline.centre));
        } else if (stepsSinceKept > 200 && retries < flowOptions.retries && levels.size() > 1) {
            ++retries;
            stepLength *= 0.5;
            markers = kept.markers;
            shrink = kept.shrink;
            stepsSinceKept = 0;
        } else if (stepsSinceKept > 200) {
            return RefuseNarrowPart(stuck.Where(FarthestPoint(levels.back().points, outline.centre)));
        }
    }
    return RefuseLongArm(FarthestPoint(markers.shape, outline.centre));
}
