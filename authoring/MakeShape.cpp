#include "MakeShape.h"

#include "CentreChoice.h"
#include "CompileRefusal.h"
#include "OutlineCleaning.h"
#include "OutlinePreparation.h"
#include "imaging/ReplacingFile.h"
#include "imaging/Translate.h"
#include "shapefiles/ShapeHoles.h"

#include <algorithm>
#include <cmath>

namespace {

// How far (design units) thinning may move the found outline: below the
// compiler's own jitter tolerance, so its cleaning still decides.
constexpr double kThinning = 0.15;

int Round(double v) { return int(std::lround(v)); }

TPolygon PolygonOf(const TContour& contour)
{
    TPolygon polygon;
    polygon.reserve(contour.size());
    for (const TOutlinePoint& p : contour)
        polygon.push_back({p.x, p.y});
    return polygon;
}

// Needs at least one point. One scale serves both axes, so the longer side of the box fills the
// square between the margins. With a 600-unit square, a box from (0, 0) to (200, 100) gets scale
// 560 / 200 = 2.8 and offset (20, 160), and so covers x 20 to 580 and y 160 to 440.
TDesignFit FitIntoDesign(const TPolygon& outer)
{
    TVec2 lo = outer.front();
    TVec2 hi = outer.front();
    for (TVec2 p : outer) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The floor keeps the division below finite when all points coincide.
    const double span = std::max({hi.x - lo.x, hi.y - lo.y, 1e-9});
    TDesignFit fit;
    fit.scale = (kDesignSize - 2.0 * kDesignMargin) / span;
    const TVec2 middle = (lo + hi) * 0.5;
    fit.offset = TVec2{0.5 * kDesignSize, 0.5 * kDesignSize} - middle * fit.scale;
    return fit;
}

// Thins after scaling, because the thinning tolerance is in design units and so means the same for
// a small picture as for a large one.
TPolygon ToDesign(const TPolygon& polygon, const TDesignFit& fit)
{
    TPolygon design;
    design.reserve(polygon.size());
    for (TVec2 p : polygon)
        design.push_back(fit.ToDesign(p));
    return SimplifyClosedCurve(design, kThinning);
}

// A centre must lie inside the outer edge, clear of it; holes do not
// matter: the picture is warped into the outer edge and the holes only show
// the background over it, so a ring's centre may well be its hole's middle.
bool InsideShape(const TFoundShape& shape, TVec2 design)
{
    return PointInPolygon(shape.designOuter, design) &&
           DistanceToPolygon(shape.designOuter, design) > kMinCentreClearance;
}

}  // namespace

TFoundShape ShapeFromRegion(TFoundRegion region)
{
    TFoundShape shape;
    // The picture and notes are moved over before the status is looked at, so a refused region
    // still brings them to the caller.
    shape.status = std::move(region.status);
    shape.picture = std::move(region.picture);
    shape.pictureScale = region.pictureScale;
    shape.leftOut = std::move(region.leftOut);
    shape.notes = std::move(region.notes);
    if (!shape.status)
        return shape;
    // This must come before the fit, which reads the first point.
    if (region.outer.size() < 3) {
        shape.status = TStatus::Failure("no outline", Tr("no outline was found."));
        return shape;
    }
    shape.outer = PolygonOf(region.outer);
    for (const TContour& hole : region.holes)
        shape.holes.push_back(PolygonOf(hole));
    // Holes go through the outer edge's fit, not one of their own, or they would lose their place
    // in the shape.
    shape.fit = FitIntoDesign(shape.outer);
    shape.designOuter = ToDesign(shape.outer, shape.fit);
    for (const TPolygon& hole : shape.holes)
        shape.designHoles.push_back(ToDesign(hole, shape.fit));
    if (region.markedCentre) {
        // The dot is tested in design units, where the clearance is defined, but kept in input
        // pixels. A bad dot is refused, not replaced by a chosen centre.
        const TVec2 dot{region.markedCentre->x, region.markedCentre->y};
        if (!InsideShape(shape, shape.fit.ToDesign(dot))) {
            shape.status = TStatus::Failure(
                "red dot outside the shape",
                Format(Tr("the red dot at (%d, %d) is not inside the shape: put it inside the outline, or leave it "
                          "out and the centre is chosen for you."),
                       Round(dot.x), Round(dot.y)));
            return shape;
        }
        shape.centre = dot;
        shape.centreMarked = true;
    } else {
        // The centres come in order of preference: the first becomes the suggestion and the rest
        // keep their order as fallbacks. Success must therefore mean at least one centre.
        std::vector<TVec2> centres;
        if (shape.status = ChooseCentres(shape.designOuter, centres); !shape.status)
            return shape;
        shape.centre = shape.fit.ToInput(centres.front());
        for (size_t i = 1; i < centres.size(); ++i)
            shape.otherCentres.push_back(shape.fit.ToInput(centres[i]));
    }
    return shape;
}

TFoundShape FindShape(const TShapeSource& source)
{
    return ShapeFromRegion(FindShapeRegion(source));
}

TCompileResult CompileFoundShape(const TFoundShape& found, TVec2 centre, const TMakeProgress& progress,
                                 const TCompileOptions& options, TVec2* centreUsed)
{
    if (centreUsed)
        *centreUsed = centre;
    TCompileResult result;
    auto go = [&](TMakeStage stage) { return !progress || progress(stage); };
    if (!found.status) {
        result.status = found.status;
        return result;
    }
    if (!go(TMakeStage::kChecking)) {
        result.status = CompileStopped();
        return result;
    }
    const TVec2 design = found.fit.ToDesign(centre);
    if (!InsideShape(found, design)) {
        result.status = TStatus::Failure(
            "centre outside the shape",
            Format(Tr("the centre (%d, %d) is not inside the shape: give a point inside the outline, away from its "
                      "edge."),
                   Round(centre.x), Round(centre.y)));
        return result;
    }
    const auto compiling = [&] { return go(TMakeStage::kCompiling); };
    const auto toInput = [&](TVec2 p) { return found.fit.ToInput(p); };
    const bool suggested = !found.centreMarked && Distance(centre, found.centre) < 1e-9;
    // The holes are stored after the levels: the levels leave room for them.
    const size_t holeBytes = size_t(ShapeHolesBytes(RingsOf(found.designHoles)));
    const auto compileOutline = [&](const TPolygon& outline, TPlans plans, const TFillTry& fill) {
        TCompileOptions tried = OptionsForTry(options, fill, holeBytes);
        tried.plans = plans;
        TCompileResult compiled;
        if (suggested && !found.otherCentres.empty()) {
            std::vector<TVec2> centres{design};
            for (TVec2 other : found.otherCentres)
                centres.push_back(found.fit.ToDesign(other));
            compiled = CompileWithCentres(outline, centres, compiling, tried);
        } else if (!compiling()) {
            compiled.status = CompileStopped();
        } else {
            compiled = CompileShape(design, outline, tried);
        }
        return compiled;
    };
    // Along the rays first, where needed with the tips of notches too tight
    // for them filled, before the slower plans: the rays spread the picture
    // best, and the masks keep the shape's edge as it is.
    std::vector<TPolygon> notchMasks;
    for (TPlans plans : {TPlans::AlongRays, TPlans::AllButAlongRays}) {
        if (options.plans != TPlans::All && options.plans != plans)
            continue;
        if (plans == TPlans::AlongRays)
            result = CompileFillingNotchTipsWhereNeeded(
                found.designOuter,
                [&](const TPolygon& outline, const TFillTry& fill) { return compileOutline(outline, plans, fill); },
                toInput, notchMasks);
        else
            result = compileOutline(found.designOuter, plans, {});
        if (result.status || IsCompileStopped(result.status))
            break;
    }
    if (!result.status && !IsCompileStopped(result.status)) {
        result.status = WithPlacesMoved(result.status, toInput);
        // The user's own centre is refused: where a centre the shape would
        // choose works, the refusal says so (nothing is made with it: the
        // given centre decides).
        if (!suggested)
            result.status =
                WithCentreThatWorks(std::move(result.status), design, found.designOuter, compiling, options, toInput);
    }
    if (result.status && centreUsed) {
        // Several compiles may have passed with other centres: the one kept says which.
        for (TVec2 other : found.otherCentres)
            if (const TVec2 d = found.fit.ToDesign(other); d.x == result.centre.x && d.y == result.centre.y)
                *centreUsed = other;
    }
    if (result.status) {
        std::vector<TPolygon> rings = found.designHoles;
        rings.insert(rings.end(), notchMasks.begin(), notchMasks.end());
        result.status = AppendShapeHoles(result.bytes, RingsOf(rings));
    }
    if (result.status && !go(TMakeStage::kDone)) {
        result.bytes.clear();
        result.status = CompileStopped();
    }
    return result;
}

TMadeShape MakeShapeFile(const TShapeSource& source, const std::optional<TVec2>& centre,
                         const std::filesystem::path& output, const TMakeProgress& progress, TCompileOptions options)
{
    TMadeShape made;
    made.found = FindShape(source);
    made.status = made.found.status;
    if (!made.status)
        return made;
    // A given centre wins over the red dot as well as over the suggestion.
    made.centre = centre.value_or(made.found.centre);
    options.checks.softScores = false;  // the hard checks decide; scores are for reports
    // made.centre is passed by value and as the output too, so it ends up as the centre really
    // used.
    made.compiled = CompileFoundShape(made.found, made.centre, progress, options, &made.centre);
    made.status = made.compiled.status;
    // The output is touched only after a successful compile. If writing fails, made.status tells
    // so while made.compiled keeps its own success.
    if (made.status)
        made.status = ReplaceFile(output, made.compiled.bytes);
    return made;
}
