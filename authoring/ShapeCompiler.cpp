#include "ShapeCompiler.h"

#include "CentreChoice.h"
#include "CompileRefusal.h"
#include "CornerEasing.h"
#include "LevelFlow.h"
#include "NotchFilling.h"
#include "OutlineCleaning.h"
#include "OutlinePreparation.h"
#include "PolygonLocator.h"
#include "RayLevels.h"
#include "SegmentGrid.h"
#include "imaging/ReplacingFile.h"
#include "imaging/Translate.h"
#include "outline/DebugLines.h"
#include "shapefiles/ShapeHoles.h"
#include "shapefiles/ShapeWriter.h"
#include "shapefiles/WpolyReader.h"

#include <algorithm>
#include <chrono>

namespace {

void Tell(const TCompileOptions& options, const char* step)
{
    if (options.onStep)
        options.onStep(step);
}

TShapeContent ShapeContentOf(const TPreparedOutline& prepared, const std::vector<TLevel>& levels)
{
    TShapeContent content;
    content.centreX = prepared.centre.x;
    content.centreY = prepared.centre.y;
    for (TVec2 p : prepared.outline)
        content.outline.push_back({p.x, p.y});
    for (const TLevel& level : levels) {
        std::vector<TShapeContent::TPoint> ring;
        ring.reserve(level.points.size());
        for (TVec2 p : level.points)
            ring.push_back({(p.x - prepared.centre.x) * 0.5, (p.y - prepared.centre.y) * 0.5});
        content.assist.push_back(std::move(ring));
    }
    return content;
}

// Splits every band named in `bands` whose both levels come from the disc
// map with a level half way between them. False when none could be split.
bool SplitBands(const TDiscMap& map, const std::vector<int>& bands, double maxGap, double tolerance,
                std::vector<TLevel>& levels)
{
    std::vector<TLevel> refined;
    bool split = false;
    for (size_t k = 0; k < levels.size(); ++k) {
        refined.push_back(levels[k]);
        const bool folded = std::find(bands.begin(), bands.end(), int(k)) != bands.end();
        if (folded && k + 1 < levels.size() && !levels[k + 1].scaled) {
            const double mid = 0.5 * (levels[k].shrink + levels[k + 1].shrink);
            refined.push_back({LevelCurve(map, mid, maxGap, tolerance), mid, false});
            split = true;
        }
    }
    levels.swap(refined);
    return split;
}

// Encodes the levels into the result's bytes; fails, in a user's words,
// only when the shape cannot be encoded.
TStatus EncodeLevels(const TPreparedOutline& prepared, const std::vector<TLevel>& levels, TCompileResult& result)
{
    const TStatus encoded = EncodeShape(ShapeContentOf(prepared, levels), result.bytes);
    if (encoded)
        return encoded;
    result.bytes.clear();
    return TStatus::Failure(Format(Tr("the shape would be too large to store (%s): simplify the outline"),
                                   encoded.detail.c_str()));
}

// Runs the hard checks on the result's bytes (`levelCount` levels) into its
// report; the soft scores wait for the plan chosen.
void CheckEncoded(size_t levelCount, const TCheckOptions& checks, TCompileResult& result)
{
    TCheckOptions hardOnly = checks;
    hardOnly.softScores = false;
    result.report = CheckShapeBytes(result.bytes, hardOnly);
    for (const std::string& failure : result.report.failures)
        DebugLine("compile: " + std::to_string(levelCount) + " levels fail: " + failure);
}

// EncodeLevels and CheckEncoded.
TStatus EncodeAndCheck(const TPreparedOutline& prepared, const std::vector<TLevel>& levels,
                       const TCheckOptions& checks, TCompileResult& result)
{
    if (const TStatus encoded = EncodeLevels(prepared, levels, result); !encoded)
        return encoded;
    CheckEncoded(levels.size(), checks, result);
    return TStatus::Success();
}

// A refusal naming the fault when the result's checks failed (its bytes
// dropped).
TStatus RequirePassed(TCompileResult& result)
{
    if (result.report.Passed())
        return TStatus::Success();
    result.bytes.clear();
    return RefuseFailedChecks(result.report);
}

// EncodeAndCheck, and a refusal naming the fault when the checks fail.
TStatus EncodeAndRequirePass(const TPreparedOutline& prepared, const std::vector<TLevel>& levels,
                             const TCheckOptions& checks, TCompileResult& result)
{
    if (const TStatus encoded = EncodeAndCheck(prepared, levels, checks, result); !encoded)
        return encoded;
    return RequirePassed(result);
}

// Plans the mapped levels, then checks the shape, splitting folded bands
// with extra levels a few times. `planned` says whether the levels were
// planned at all.
TStatus CompileMappedLevelsWith(const TPreparedOutline& prepared, const TDiscMap& map,
                                const TCompileOptions& options, const TLevelOptions& levelOptions,
                                TCompileResult& result, bool& planned)
{
    result.bytes.clear();
    result.report = {};  // a plan that fails before its checks leaves no report
    std::vector<TLevel> levels;
    const TStatus plan = PlanLevels(prepared, &map, levelOptions, levels);
    planned = plan.ok();
    if (!plan)
        return plan;
    for (int round = 0;; ++round) {
        if (const TStatus encoded = EncodeAndCheck(prepared, levels, options.checks, result); !encoded)
            return encoded;
        if (result.report.Passed())
            return TStatus::Success();
        const bool onlyFolds = result.report.failures.size() == 1 && !result.report.bandsOverFoldLimit.empty();
        if (!onlyFolds || round >= options.refineRounds ||
            !SplitBands(map, result.report.bandsOverFoldLimit, levelOptions.sampleGapPx * kDesignPerCheckPixel,
                        levelOptions.levelTolerance, levels)) {
            result.bytes.clear();
            return RefuseFailedChecks(result.report);
        }
    }
}

// The disc map's own levels (images of shrunk circles): few levels where
// they pass. Simplified levels move a little; where that fails the checks
// of a finished plan, every point is kept.
TStatus CompileMappedLevels(const TPreparedOutline& prepared, const TDiscMap& map, const TCompileOptions& options,
                            TCompileResult& result)
{
    Tell(options, Tr("planning levels from the disc map"));
    bool planned = false;
    const TStatus simplified = CompileMappedLevelsWith(prepared, map, options, options.levels, result, planned);
    if (simplified || !planned || options.levels.levelTolerance <= 0.0)
        return simplified;
    TLevelOptions everyPoint = options.levels;
    everyPoint.levelTolerance = 0.0;
    return CompileMappedLevelsWith(prepared, map, options, everyPoint, result, planned);
}

// Levels flowing inward with evenly spaced markers: for outlines whose
// protrusions the shrunk circles cut across.
TStatus CompileFlowLevelsWith(const TPreparedOutline& prepared, const TDiscMap& map,
                              const std::vector<TLevel>& start, const TCompileOptions& options,
                              const TFlowOptions& flow, TCompileResult& result)
{
    result.report = {};  // a plan that fails before its checks leaves no report
    std::vector<TLevel> levels = start;
    if (const TStatus plan = PlanFlowLevels(prepared, map, options.levels, flow, levels); !plan)
        return plan;
    return EncodeAndRequirePass(prepared, levels, options.checks, result);
}

// A flow in twice the steps is quicker and sometimes gets through where the
// finer one folds, and the other way round: the coarse one goes first.
// `start` holds P0 and the levels before the one `map` was built on.
TStatus CompileFlowLevels(const TPreparedOutline& prepared, const TDiscMap& map, const std::vector<TLevel>& start,
                          const TCompileOptions& options, TCompileResult& result)
{
    TFlowOptions coarse = options.flow;
    coarse.stepLength *= 2.0;
    coarse.checkEvery = std::max(1, coarse.checkEvery / 2);
    const TStatus quick = CompileFlowLevelsWith(prepared, map, start, options, coarse, result);
    if (quick)
        return quick;
    return CompileFlowLevelsWith(prepared, map, start, options, options.flow, result);
}

// Offsets of the outline rounding its inward corners to radii of 4 and 8
// design units, each plan once: a neck may stop both at the same depth.
std::vector<TEasedLevels> EasingsToTry(const TPreparedOutline& prepared, const TPolygonLocator& locator,
                                       const TCompileOptions& options)
{
    std::vector<TEasedLevels> easings = PlanEasingLevels(prepared, locator, options.levels, {4.0, 8.0});
    std::erase_if(easings, [](const TEasedLevels& eased) { return eased.depth == 0.0; });
    easings.erase(std::unique(easings.begin(), easings.end(),
                              [](const TEasedLevels& a, const TEasedLevels& b) { return a.depth == b.depth; }),
                  easings.end());
    return easings;
}

// Offsets round the outline's sharp inward corners first; the flow then runs
// through a disc map of the last offset. Where the flow's deeper levels
// pass near a rounded corner decides whether they fold, and that changes
// with the round's radius in ways no cheap measure foretells: a second
// radius is tried where the first fails.
TStatus CompileEasedFlowLevels(const TPreparedOutline& prepared, const TCompileOptions& options,
                               TCompileResult& result)
{
    Tell(options, Tr("rounding the sharp inward corners"));
    TStatus status = TStatus::Failure("no offset of the outline passes its checks");
    for (const TEasedLevels& eased : EasingsToTry(prepared, TPolygonLocator(prepared.outline), options)) {
        TDiscMap map;
        if (status = map.Build(eased.levels.back().points, prepared.centre, options.mesh); !status)
            continue;
        status = CompileFlowLevels(prepared, map, eased.levels, options, result);
        DebugLine("compile: flow after " + std::to_string(eased.levels.size() - 1) + " offsets to depth " +
                  std::to_string(eased.depth) + ": " + (status ? "passes" : status.detail));
        if (status)
            return status;
    }
    return status;
}

// The flow from P0 itself, and the one after offsets: after offsets first
// where the outline has a sharp inward corner, which the flow from P0
// rarely clears. A refusal names the place the flow from P0 failed at.
TStatus CompileAnyFlowLevels(const TPreparedOutline& prepared, const TDiscMap& map, const TCompileOptions& options,
                             TCompileResult& result)
{
    const bool sharp = HasSharpInwardCorner(prepared.outline);
    if (sharp) {
        const TStatus eased = CompileEasedFlowLevels(prepared, options, result);
        if (eased)
            return eased;
    }
    Tell(options, Tr("letting levels flow inward"));
    const TStatus plain = CompileFlowLevels(prepared, map, {{prepared.outline, 0.0, false}}, options, result);
    DebugLine("compile: flow from the outline: " + (plain ? std::string("passes") : plain.detail));
    if (plain || (!sharp && CompileEasedFlowLevels(prepared, options, result)))
        return TStatus::Success();
    return plain;
}

// Straight spokes from P0 to the tiny ring, simulated cheaply: when they
// leave the outline or fold, the full checks need not run.
bool StraightSpokesMayPass(const TPreparedOutline& prepared, const TPolygon& ring)
{
    const TPolygonLocator locator(prepared.outline);
    const TBandVerdict verdict = CheckBand(prepared.outline, ring, Perimeter(prepared.outline), locator);
    return !verdict.leavesOutline && verdict.deepestFoldPx <= 1.0;
}

// The levels after P0 (but a scaled ring) with points dropped down to
// `tolerance` design units, or less where a level lies closer to its
// neighbours than that: it must stay simple and apart from them.
std::vector<TLevel> SimplifiedLevels(const std::vector<TLevel>& levels, double tolerance)
{
    std::vector<TLevel> simplified = levels;
    for (size_t k = 1; k + 1 < simplified.size(); ++k) {
        if (simplified[k].scaled)
            continue;
        for (double t = tolerance; t >= 0.01; t *= 0.5) {
            TPolygon coarser = SimplifyClosedCurve(levels[k].points, t);
            if (ClosedCurveIsSimple(coarser) && !ClosedCurvesTouch(simplified[k - 1].points, coarser, 2.0 * kStoredGap) &&
                !ClosedCurvesTouch(coarser, levels[k + 1].points, 2.0 * kStoredGap)) {
                simplified[k].points = std::move(coarser);
                break;
            }
        }
    }
    return simplified;
}

// Drops every second level along the rays, but the one the ring is scaled
// from.
std::vector<TLevel> WithoutEverySecondRayLevel(const std::vector<TLevel>& levels)
{
    std::vector<TLevel> fewer;
    bool drop = false;
    for (size_t k = 0; k < levels.size(); ++k) {
        const bool alongRays = levels[k].shrink > 0.0 && !levels[k].scaled;
        const bool beforeRing = k + 1 < levels.size() && levels[k + 1].scaled;
        if (alongRays && !beforeRing && (drop = !drop))
            continue;
        fewer.push_back(levels[k]);
    }
    return fewer;
}

// Plans levels along the rays of `map` (built on the last of `start`), and
// checks them; the result keeps the shape only when it passes.
TStatus CompileRayLevelsWith(const TPreparedOutline& prepared, const TPolygonLocator& locator, TMapRays& mapRays,
                             std::vector<TLevel> levels, const TCompileOptions& options, const TRayLevelOptions& rays,
                             TCompileResult& result)
{
    if (const TStatus plan = PlanRayLevels(prepared, locator, mapRays, options.levels, rays, levels); !plan)
        return plan;
    // Many levels round a long outline outgrow a file: coarser levels, then
    // every second level along the rays, usually still pass. A plan too
    // large to keep is made coarser before any checks; the checks decide on
    // the one that fits.
    std::vector<TLevel> fewer = levels;
    for (int round = 0;; ++round) {
        if (const TStatus encoded = EncodeLevels(prepared, fewer, result); !encoded)
            return encoded;
        if (result.bytes.size() <= options.largestFileBytes)
            break;
        DebugLine("compile: levels along the rays take " + std::to_string(result.bytes.size()) + " bytes");
        if (round == 3) {
            const size_t bytes = result.bytes.size();
            result.bytes.clear();
            return TStatus::Failure("levels along the rays take " + std::to_string(bytes) + " bytes");
        }
        fewer = round == 0 ? SimplifiedLevels(levels, 0.2) : WithoutEverySecondRayLevel(fewer);
    }
    CheckEncoded(fewer.size(), options.checks, result);
    return RequirePassed(result);
}

// Levels along the disc map's rays: from the outline itself; with rays
// that leave the outline at right angles; after offsets round sharp inward
// corners; evened by the centre, both ways, where one of those passes
// short of the spread. The first that reaches the spread the eye needs is
// kept, else the most even one.
TStatus CompileRayLevels(const TPreparedOutline& prepared, const TDiscMap& map, const TCompileOptions& options,
                         TCompileResult& result)
{
    TCompileResult best;
    best.status = TStatus::Failure("no levels along the rays pass");
    // Plans `rays` through the map of `mapRays` from `start`; true once the
    // best reaches the spread the eye needs. A plan no more even than the
    // best is not checked to the end.
    TCompileOptions tried = options;
    const TPolygonLocator locator(prepared.outline);
    auto reachesSpread = [&](TMapRays& mapRays, const std::vector<TLevel>& start, const TRayLevelOptions& rays,
                             const char* route) {
        tried.checks.rivalPenalty =
            std::min(options.checks.rivalPenalty, best.status ? SpreadPenalty(best.report) : INFINITY);
        const TStatus status = CompileRayLevelsWith(prepared, locator, mapRays, start, tried, rays, result);
        DebugLine(std::string("compile: rays ") + route + ": " +
                  (status ? "pass, spread penalty " + std::to_string(SpreadPenalty(result.report)) : status.detail));
        if (status && (!best.status || SpreadPenalty(result.report) < SpreadPenalty(best.report))) {
            best = result;
            best.status = status;
        }
        return best.status && SpreadPenalty(best.report) == 0.0;
    };
    auto keepBest = [&] {
        result = best;
        return best.status;
    };
    const std::vector<TLevel> p0{{prepared.outline, 0.0, false}};
    const TRayLevelOptions straight, atRightAngles{.hyperbolic = true};
    TMapRays mapRays(map);
    if (reachesSpread(mapRays, p0, straight, "from the outline") ||
        reachesSpread(mapRays, p0, atRightAngles, "at right angles"))
        return keepBest();
    // A plan that passes short of the spread may be evened by the centre,
    // where long rays get more of the picture (an E's spine squeezes it
    // there otherwise): before the offsets where one from the outline
    // passes, else after them. Where none passes, evened ones rarely do:
    // they are tried then only in a try for a better spread alone (a shape
    // is had already, the offsets are left out).
    const TRayLevelOptions evened{.evenCentre = true}, evenedAtRightAngles{.hyperbolic = true, .evenCentre = true};
    auto evenedReachSpread = [&] {
        return reachesSpread(mapRays, p0, evened, "evened from the outline") ||
               reachesSpread(mapRays, p0, evenedAtRightAngles, "evened at right angles");
    };
    const bool evenedFirst = best.status.ok();
    if (evenedFirst && evenedReachSpread())
        return keepBest();
    const std::vector<TEasedLevels> easings =
        options.offsetRoutes ? EasingsToTry(prepared, locator, options) : std::vector<TEasedLevels>{};
    for (const TEasedLevels& eased : easings) {
        TDiscMap easedMap;
        if (!easedMap.Build(eased.levels.back().points, prepared.centre, options.mesh))
            continue;
        TMapRays easedRays(easedMap);
        if (reachesSpread(easedRays, eased.levels, straight, "after offsets"))
            return keepBest();
    }
    if (!evenedFirst && (best.status || !options.offsetRoutes))
        evenedReachSpread();
    return keepBest();
}

// The closing radii (design units) tried in turn for notches too tight to
// follow, from a rounding hardly seen up to one that leaves the picture a
// body to spread in (a serif M's notches and hairlines). A larger radius
// does not always pass where a smaller one does (the round may reach the
// centre's own arm), so none is skipped.
constexpr double kNotchRadii[] = {8.0, 16.0, 32.0, 64.0};

// Where the mask that hides the most lies, for the user.
std::string NotchNote(const std::vector<TPolygon>& masks, const std::function<TVec2(TVec2)>& toUser)
{
    const auto largest = std::max_element(masks.begin(), masks.end(), [](const TPolygon& a, const TPolygon& b) {
        return std::abs(SignedArea(a)) < std::abs(SignedArea(b));
    });
    TVec2 middle;
    for (TVec2 p : *largest)
        middle = middle + p;
    middle = toUser(middle * (1.0 / double(largest->size())));
    return Format(Tr("the tips of the tightest notches and inner corners (the largest near (%d, %d)) are too tight "
                     "for the picture and show the background"),
                  int(std::lround(middle.x)), int(std::lround(middle.y)));
}

// Masks that hide more of the shape than this share are not worth a better
// spread alone: the picture would show in too little of the shape.
constexpr double kLargestMaskShareForSpread = 0.10;

// Compiles `outline` with the tips of its notches filled: the least filling
// that meets the spread targets, else the one that comes nearest, with
// masks hiding no more than a small share of the shape where a filling
// that passes is had already (or the outline passes as it is, with the
// spread penalty `plainPenalty`; infinite where it does not).
TCompileResult CompileWithNotchTipsFilled(const TPolygon& outline, const TOutlineCompile& compile,
                                          const std::function<TVec2(TVec2)>& toUser, double plainPenalty,
                                          std::vector<TPolygon>& masks)
{
    const bool spreadOnly = std::isfinite(plainPenalty);
    TCompileResult best;
    best.status = TStatus::Failure("no notch to fill");
    const double area = std::abs(SignedArea(outline));
    for (double radius : kNotchRadii) {
        TFilledNotches filled;
        if (!FillNotchTips(outline, radius, filled))
            continue;
        double hidden = 0.0;
        for (const TPolygon& mask : filled.masks)
            hidden += std::abs(SignedArea(mask));
        DebugLine("compile: notch tips filled to a radius of " + std::to_string(radius) + " hide " +
                  std::to_string(100.0 * hidden / area) + " % of the shape");
        // Once a shape is had, only masks that hide little, with the quick
        // routes, may spread it better; larger radii hide more.
        const bool forSpread = spreadOnly || best.status;
        if (forSpread && hidden > kLargestMaskShareForSpread * area)
            break;
        // A try for spread alone keeps only a shape more even than the
        // best had (filled, or else plain).
        const double rival = !forSpread ? INFINITY : best.status ? SpreadPenalty(best.report) : plainPenalty;
        TCompileResult compiled =
            compile(filled.outline, {size_t(ShapeHolesBytes(RingsOf(filled.masks))), rival});
        if (IsCompileStopped(compiled.status))
            return compiled;
        if (!compiled.status) {
            if (!best.status)
                best = std::move(compiled);
            continue;
        }
        const double penalty = SpreadPenalty(compiled.report);
        DebugLine("compile: made with the notch tips filled to a radius of " + std::to_string(radius) +
                  ", spread penalty " + std::to_string(penalty));
        if (!best.status || penalty < SpreadPenalty(best.report)) {
            compiled.notes.push_back(NotchNote(filled.masks, toUser));
            best = std::move(compiled);
            masks = std::move(filled.masks);
        }
        if (penalty == 0.0)
            break;
    }
    return best;
}

}  // namespace

TCompileResult CompileShape(TVec2 centre, const TPolygon& outline, const TCompileOptions& options)
{
    const auto start = std::chrono::steady_clock::now();
    TCompileResult result;
    Tell(options, Tr("preparing the outline"));
    TPreparedOutline prepared;
    if (result.status = PrepareOutline(centre, outline, prepared); !result.status)
        return result;


    // Star-shaped about the centre, even with grazing edges or the sub-pixel
    // back-steps of a traced curve: straight spokes from P0 to the ring then
    // fold by less than a pixel, so P0 and the ring suffice whenever they
    // pass the hard checks, which decide.
    std::vector<TLevel> levels{{prepared.outline, 0.0, false},
                               {TinyRing(prepared.outline, prepared.centre, options.levels), 1.0, true}};
    const bool starShaped = IsStarShapedWithMargin(prepared.outline, prepared.centre, options.levels.starMarginSin);
    bool straightPasses = false;
    if (starShaped || StraightSpokesMayPass(prepared, levels.back().points)) {
        if (result.status = EncodeAndCheck(prepared, levels, options.checks, result); !result.status)
            return result;
        straightPasses = result.report.Passed();
        if (!straightPasses && starShaped && result.report.holes == 0) {
            result.status = RefuseFailedChecks(result.report);
            result.bytes.clear();
            return result;
        }
    }
    if (straightPasses && SpreadPenalty(result.report) > 0.0) {
        // Where rays graze the outline, straight spokes squeeze the picture
        // into thin bands: levels along the disc map's rays may spread it
        // better.
        TDiscMap map;
        TCompileResult alongRays;
        if (map.Build(prepared.outline, prepared.centre, options.mesh) &&
            CompileRayLevels(prepared, map, options, alongRays) &&
            SpreadPenalty(alongRays.report) < SpreadPenalty(result.report))
            result = std::move(alongRays);
    }
    if (!straightPasses) {
        result.bytes.clear();  // no bytes unless a shape passes
        Tell(options, Tr("mapping the outline onto a disc"));
        TDiscMap map;
        if (const TStatus built = map.Build(prepared.outline, prepared.centre, options.mesh); !built) {
            result.status = RefuseUnmappable(built);
            return result;
        }
        // Levels along the disc map's rays spread a picture evenly; the
        // disc's shrunk circles and the flow serve where they cannot.
        const bool made = options.plans != TPlans::AllButAlongRays &&
                          (result.status = CompileRayLevels(prepared, map, options, result)).ok();
        if (!made && options.plans != TPlans::AlongRays) {
            result.status = CompileMappedLevels(prepared, map, options, result);
            if (!result.status)
                result.status = CompileAnyFlowLevels(prepared, map, options, result);
        }
        if (!result.status)
            return result;
    }
    const double compileMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (options.checks.softScores) {
        Tell(options, Tr("scoring the shape"));
        TCheckOptions scoring = options.checks;
        scoring.rivalPenalty = INFINITY;  // the shape is made: all its scores
        result.report = CheckShapeBytes(result.bytes, scoring);
    }
    result.report.compileMs = compileMs;
    result.centre = centre;
    return result;
}

TCompileResult CompileWithCentres(const TPolygon& outline, const std::vector<TVec2>& centres,
                                  const std::function<bool()>& go, const TCompileOptions& options)
{
    TCompileResult result;
    result.status = TStatus::Failure("no centre tried");
    TCompileOptions tried = options;
    // The first centre that passes is kept: one outdone by a rival must
    // still pass, lest the next centre be tried.
    tried.checks.rivalPenalty = INFINITY;
    for (TPlans plans : {TPlans::AlongRays, TPlans::AllButAlongRays}) {
        if (options.plans != TPlans::All && options.plans != plans)
            continue;
        tried.plans = plans;
        for (size_t i = 0; i < centres.size(); ++i) {
            if (go && !go()) {
                result.status = CompileStopped();
                return result;
            }
            TCompileResult made = CompileShape(centres[i], outline, tried);
            if (made.status || i == 0)
                result = std::move(made);
            if (result.status) {
                DebugLine("compile: made with centre " + std::to_string(i + 1) + " of " +
                          std::to_string(centres.size()) +
                          (plans == TPlans::AlongRays ? " along the rays" : " with the other plans"));
                return result;
            }
        }
    }
    return result;
}

TStatus WithCentreThatWorks(TStatus refusal, TVec2 refused, const TPolygon& outline, const std::function<bool()>& go,
                            const TCompileOptions& options, const std::function<TVec2(TVec2)>& toUser)
{
    std::vector<TVec2> centres;
    if (!ChooseCentres(outline, centres))
        return refusal;
    std::erase_if(centres, [&](TVec2 c) { return Distance(c, refused) < 1.0; });  // refused already
    if (centres.empty())
        return refusal;
    const TCompileResult other = CompileWithCentres(outline, centres, go, options);
    if (other.status)
        return WithWorkingCentre(std::move(refusal), toUser(other.centre));
    return IsCompileStopped(other.status) ? other.status : refusal;
}

TShapeRings RingsOf(const std::vector<TPolygon>& polygons)
{
    TShapeRings rings;
    for (const TPolygon& polygon : polygons) {
        std::vector<TShapeContent::TPoint> ring;
        for (TVec2 p : polygon)
            ring.push_back({p.x, p.y});
        rings.push_back(std::move(ring));
    }
    return rings;
}

namespace {

// A plan along the rays whose spread misses the targets by this much
// (SpreadPenalty) squeezes the picture into bands that show: masking notch
// tips may spread it better.
constexpr double kPoorSpread = 0.5;

// Whether masking notch tips may spread a plain shape with `report`
// better: where it misses by much, or squeezes the picture at all (tight
// notch tips squeeze the picture round them; an enlarged part is not theirs).
bool MaySpreadBetterMasked(const TCheckReport& report)
{
    return SpreadPenalty(report) >= kPoorSpread || report.spread.areaLog2P01 < kAreaLog2P01Target;
}

}  // namespace

TCompileOptions OptionsForTry(const TCompileOptions& options, const TFillTry& fill, size_t holeBytes)
{
    TCompileOptions tried = options;
    tried.largestFileBytes -= std::min(tried.largestFileBytes, fill.maskBytes + holeBytes);
    tried.offsetRoutes = options.offsetRoutes && !std::isfinite(fill.rivalPenalty);
    tried.checks.rivalPenalty = std::min(tried.checks.rivalPenalty, fill.rivalPenalty);
    return tried;
}

TCompileResult CompileFillingNotchTipsWhereNeeded(const TPolygon& outline, const TOutlineCompile& compile,
                                                 const std::function<TVec2(TVec2)>& toUser,
                                                 std::vector<TPolygon>& masks)
{
    TCompileResult plain = compile(outline, {});
    if (IsCompileStopped(plain.status) || (plain.status && !MaySpreadBetterMasked(plain.report)))
        return plain;
    std::vector<TPolygon> filledMasks;
    TCompileResult filled = CompileWithNotchTipsFilled(
        outline, compile, toUser, plain.status ? SpreadPenalty(plain.report) : INFINITY, filledMasks);
    if (IsCompileStopped(filled.status))
        return filled;
    // A plain shape is kept unless masking spreads the picture clearly better.
    if (filled.status && (!plain.status || SpreadPenalty(filled.report) <= 0.5 * SpreadPenalty(plain.report))) {
        masks = std::move(filledMasks);
        return filled;
    }
    return plain;
}

TCompileResult CompileWpoly(const TWpoly& wpoly, const TCompileOptions& options)
{
    TPolygon outline;
    outline.reserve(wpoly.outline.size());
    for (const TWpolyPoint& p : wpoly.outline)
        outline.push_back({p.x, p.y});
    const TVec2 centre{wpoly.centre.x, wpoly.centre.y};
    const auto asIs = [](TVec2 p) { return p; };
    // The drawing's red dot decides the centre. Along the rays first, then
    // along them with the tips of notches and inward corners too tight for
    // them filled and masked, before the slower plans: the rays spread the
    // picture best, and the masks keep the shape's edge. Else the refusal
    // says where a centre of the outline's own choosing works.
    const auto compileWith = [&](TPlans plans) {
        return [&, plans](const TPolygon& closed, const TFillTry& fill) {
            TCompileOptions tried = OptionsForTry(options, fill);
            tried.plans = plans;
            return CompileShape(centre, closed, tried);
        };
    };
    TCompileResult result;
    // No filling or other centre mends a fault of the outline itself, and
    // fillings of a long curve that crosses itself take long to fail.
    if (TPolygon clean; !(result.status = CleanOutline(outline, clean)))
        return result;
    result.status = TStatus::Failure("no plans to try");
    std::vector<TPolygon> masks;
    if (options.plans != TPlans::AllButAlongRays)
        result = CompileFillingNotchTipsWhereNeeded(outline, compileWith(TPlans::AlongRays), asIs, masks);
    if (!result.status && options.plans != TPlans::AlongRays)
        result = compileWith(TPlans::AllButAlongRays)(outline, {});
    if (!result.status)
        result.status = WithCentreThatWorks(std::move(result.status), centre, outline, {}, options, asIs);
    else if (!masks.empty())
        result.status = AppendShapeHoles(result.bytes, RingsOf(masks));
    return result;
}

TCompileResult CompileWpolyFile(const std::filesystem::path& input, const std::filesystem::path& output,
                                const TCompileOptions& options)
{
    TWpoly wpoly;
    TCompileResult result;
    if (result.status = ReadWpolyFile(input, wpoly); !result.status)
        return result;
    result = CompileWpoly(wpoly, options);
    if (result.status)
        result.status = ReplaceFile(output, result.bytes);
    return result;
}
