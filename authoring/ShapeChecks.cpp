#include "ShapeChecks.h"

#include "HoleCount.h"
#include "engine/ArcLength.h"
#include "shapefiles/AssistReader.h"
#include "engine/DeformEngine.h"
#include "shapefiles/OutlineReader.h"
#include "PlaneGeometry.h"
#include "PolygonLocator.h"
#include "SegmentGrid.h"
#include "engine/Spokes.h"
#include "SpreadScores.h"
#include "imaging/Translate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Vertex k of a spoke: the start of segment k, or the end of the last real
// segment for the innermost level.
TVec2 SpokeVertex(const TPolyline& spoke, size_t k)
{
    const size_t n = spoke.segments.size();
    if (k + 1 < n)
        return {spoke.segments[k].x0, spoke.segments[k].y0};
    return {spoke.segments[n - 2].x1, spoke.segments[n - 2].y1};
}

TPolygon PolylinePoints(const TPolyline& line)
{
    TPolygon poly;
    poly.reserve(line.segments.size());
    for (const TSegment& s : line.segments)
        poly.push_back({s.x0, s.y0});
    return poly;
}

std::string Format(const char* fmt, double a, double b = 0.0)
{
    char buf[200];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

void CheckLevels(const std::vector<TPolygon>& levels, double pxPerAssist, const TCheckOptions& options,
                 TCheckReport& report)
{
    const double sign = SignedArea(levels[0]) < 0.0 ? -1.0 : 1.0;
    if (sign > 0.0)
        report.firstWrongDirectionLevel = 0;
    for (size_t k = 0; k < levels.size(); ++k) {
        if (report.firstNonSimpleLevel < 0 && !ClosedCurveIsSimple(levels[k]))
            report.firstNonSimpleLevel = int(k);
        if (report.firstWrongDirectionLevel < 0 && SignedArea(levels[k]) * sign <= 0.0)
            report.firstWrongDirectionLevel = int(k);
        if (k + 1 < levels.size() && report.firstNotNestedLevel < 0 &&
            (ClosedCurvesTouch(levels[k], levels[k + 1]) || !PointInPolygon(levels[k], levels[k + 1][0])))
            report.firstNotNestedLevel = int(k + 1);
    }
    const TPolygon& p0 = levels[0];
    report.startOnRightRay = std::abs(p0[0].y) <= 1e-3 * pxPerAssist && p0[0].x > 0.0;
    const TPolygon& inner = levels.back();
    for (TVec2 p : inner)
        report.innermostRadiusAssist = std::max(report.innermostRadiusAssist, Norm(p) / pxPerAssist);
    report.centreInsideInnermost = PointInPolygon(inner, {0.0, 0.0});

    if (report.firstNonSimpleLevel >= 0)
        report.failures.push_back("level " + std::to_string(report.firstNonSimpleLevel) + " is not a simple closed curve");
    if (report.firstWrongDirectionLevel >= 0)
        report.failures.push_back("level " + std::to_string(report.firstWrongDirectionLevel) +
                                  " does not run right, up, left like P0");
    if (report.firstNotNestedLevel >= 0)
        report.failures.push_back("level " + std::to_string(report.firstNotNestedLevel) +
                                  " is not strictly inside the level before it");
    if (!report.startOnRightRay)
        report.failures.push_back("P0 does not start on the ray to the right of the centre");
    if (report.innermostRadiusAssist > options.tinyRingAssist || !report.centreInsideInnermost)
        report.failures.push_back(Format("innermost level is not a tiny ring around the centre (reaches %.3g assist units)",
                                         report.innermostRadiusAssist));
}

// Places are recorded in the check picture's pixels from the centre, the
// spokes' own coordinates; CheckShapeBytes turns them into design units.
void CheckCells(const std::vector<TPolyline>& spokes, size_t levelCount, double sign, const TCheckOptions& options,
                TCheckReport& report)
{
    std::vector<double> bandDepth(levelCount, 0.0);
    for (size_t j = 0; j + 1 < spokes.size(); ++j) {
        for (size_t k = 0; k < levelCount; ++k) {
            const TVec2 a = SpokeVertex(spokes[j], k);
            const TVec2 a1 = SpokeVertex(spokes[j + 1], k);
            double depth;
            if (k + 1 < levelCount) {
                const TVec2 d = SpokeVertex(spokes[j], k + 1);
                const TVec2 d1 = SpokeVertex(spokes[j + 1], k + 1);
                depth = std::max(TriangleFoldDepth(a, a1, d1, sign), TriangleFoldDepth(a, d1, d, sign));
            } else {
                depth = TriangleFoldDepth(a, a1, {0.0, 0.0}, sign);  // the fan into the centre
            }
            if (depth > 0.0) {
                ++report.foldedCells;
                bandDepth[k] = std::max(bandDepth[k], depth);
                if (depth > report.deepestFoldPx) {
                    report.deepestFoldPx = depth;
                    report.deepestFoldBand = int(k);
                    report.deepestFoldAt = {a.x, a.y};
                }
            }
        }
    }
    for (size_t k = 0; k < levelCount; ++k)
        if (bandDepth[k] > options.maxFoldPx)
            report.bandsOverFoldLimit.push_back(int(k));
    if (report.deepestFoldPx > options.maxFoldPx)
        report.failures.push_back(Format("spokes cross: %.0f folded cells, deepest %.2f px", double(report.foldedCells),
                                         report.deepestFoldPx));
}

void CheckInsideOutline(const std::vector<TPolyline>& spokes, const TPolygon& outlinePx, const TCheckOptions& options,
                        TCheckReport& report)
{
    const TPolygonLocator locator(outlinePx);
    auto test = [&](TVec2 p) {
        if (locator.InsideOrNear(p, options.insideTolerancePx))
            return;
        const double d = locator.DistanceToBoundary(p);
        ++report.pointsOutside;
        if (d > report.farthestOutsidePx) {
            report.farthestOutsidePx = d;
            report.farthestOutsideAt = {p.x, p.y};
        }
    };
    for (const TPolyline& spoke : spokes) {
        const size_t real = spoke.segments.size() - 1;
        for (size_t k = 0; k < real; ++k) {
            const TSegment& s = spoke.segments[k];
            const TVec2 a{s.x0, s.y0}, b{s.x1, s.y1};
            if (locator.SegmentClearlyInside(a, b))
                continue;  // no point of it can lie outside
            const int pieces = std::max(1, int(std::ceil(Distance(a, b) / 0.5)));
            for (int i = 1; i <= pieces; i = locator.NextSampleBeyondClearDisc(a, b, pieces, i))
                test(a + (b - a) * (double(i) / pieces));
        }
    }
    if (report.pointsOutside > 0)
        report.failures.push_back(Format("%.0f spoke points lie outside the outline, the farthest %.2f px",
                                         double(report.pointsOutside), report.farthestOutsidePx));
}

// A key that orders turning angles as atan2(cross, dot) does (cross >= 0,
// 0 to pi give 0 to 2), without its cost: spokes have a million segments.
double TurnKey(double cross, double dot)
{
    return dot >= 0.0 ? cross / (cross + dot) : 1.0 - dot / (cross - dot);
}

double TurnDegOfKey(double key)
{
    const double angle = key <= 1.0 ? std::atan2(key, 1.0 - key) : std::numbers::pi - std::atan2(2.0 - key, key - 1.0);
    return angle * 180.0 / std::numbers::pi;
}

void ScoreTurning(const std::vector<TPolyline>& spokes, TCheckReport& report)
{
    std::vector<double> keys;
    for (const TPolyline& spoke : spokes) {
        const size_t real = spoke.segments.size() - 1;
        for (size_t k = 0; k + 1 < real; ++k) {
            const TSegment& s = spoke.segments[k];
            const TSegment& t = spoke.segments[k + 1];
            const TVec2 u{double(s.x1) - s.x0, double(s.y1) - s.y0};
            const TVec2 v{double(t.x1) - t.x0, double(t.y1) - t.y0};
            if (Dot(u, u) < 1e-6 || Dot(v, v) < 1e-6)
                continue;
            keys.push_back(TurnKey(std::abs(Cross(u, v)), Dot(u, v)));
        }
    }
    report.turnMaxDeg = keys.empty() ? 0.0 : TurnDegOfKey(*std::max_element(keys.begin(), keys.end()));
    report.turnP99Deg = keys.empty() ? 0.0 : TurnDegOfKey(Percentile(keys, 0.99));
}

void ScoreSpreadOf(const std::vector<TPolyline>& spokes, double outlineAreaPx, TCheckReport& report)
{
    report.spread = ScoreSpread(SpreadCells(SpokeWarp(spokes), outlineAreaPx));
}

// The pictures the hole count simulates. After its sweep the engine walks
// again every spoke the rays skip and every spoke longer than the picture's
// side, in steps under half a pixel, so what it leaves lies between
// neighbouring spokes, where they fan apart by more than a pixel. Spokes lie
// as many pixels apart at every size (the assist polylines are scaled with
// the picture and the spokes spaced half a pixel apart along the outline),
// so such gaps show at one size as at any, and the angle only changes which
// spokes the rays take, not where the spokes run. Sizes differ in how the
// samples round to pixels: 1000 px stands for the large pictures (cheap
// enough to count in every compile), 100 px for the thumbnails, where the
// outline's pixels are coarsest. Counted over the shipped library at sizes
// from 100 to 6000 px and angles 0, 17, 45, 90 and 137 degrees, shapes that
// pass here leave no hole anywhere.
struct THolePicture {
    int size;
    int angle;
};
constexpr THolePicture kHolePictures[] = {{1000, 0}, {100, 0}};

// Counts holes in each of kHolePictures, keeping the worst in the report;
// as a hard check, any hole fails the shape. `spokes` are the engine's for
// `pictureSize`; the other sizes get their own.
void CheckHoles(TDeformEngine& engine, const std::vector<TPolyline>& spokes, int pictureSize, bool hard,
                TCheckReport& report)
{
    const TShapeEntry& entry = engine.shapes[0];
    for (const THolePicture& picture : kHolePictures) {
        TSpokeSet set;
        if (picture.size != pictureSize) {
            engine.ScaleAssistPolylines(set, picture.size);
            if (!BuildSpokes(set.scaledAssist, set.spokes))
                continue;
        }
        const THoleCount count =
            CountHoles(picture.size == pictureSize ? spokes : set.spokes, entry, picture.size, picture.angle);
        const double fraction = count.inside > 0 ? double(count.holes) / double(count.inside) : 0.0;
        if (count.holes == 0 || fraction <= report.holeFraction)
            continue;
        report.holes = count.holes;
        report.holesAt = {count.worst.x, count.worst.y};
        report.holeFraction = fraction;
        report.holesPicture = picture.size;
        report.holesAngle = picture.angle;
    }
    if (hard && report.holes > 0)
        report.failures.push_back(Format("%.0f pixels inside the outline receive no sample at %.0f px", double(report.holes),
                                         double(report.holesPicture)) +
                                  Format(" turned %.0f degrees", double(report.holesAngle)));
}

}  // namespace

TCheckReport CheckShapeBytes(std::span<const uint8_t> bytes, const TCheckOptions& options)
{
    TCheckReport report;
    report.fileBytes = bytes.size();
    TShapeEntry entry;
    TDeformEngine engine;
    TStatus status = ReadShapeOutline(bytes, entry);
    if (status)
        status = ReadAssistPolylines(bytes, engine.assistPolylines);
    if (!status) {
        report.failures.push_back("shape does not read back: " + status.detail);
        return report;
    }
    report.levelCount = int(engine.assistPolylines.size());
    for (const TPolyline& p : engine.assistPolylines) {
        report.assistPoints += p.segments.size();
        if (p.segments.size() < 3) {
            report.failures.push_back("a level has fewer than 3 points");
            return report;
        }
    }
    if (report.levelCount < 2) {
        report.failures.push_back("fewer than two levels");
        return report;
    }
    engine.shapes.push_back(entry);
    engine.selected = 0;

    // The engine's own spokes for the check picture.
    TSpokeSet& set = engine.fullSet;
    engine.ScaleAssistPolylines(set, options.pictureSize);
    if (!BuildSpokes(set.scaledAssist, set.spokes) || set.spokes.size() < 2) {
        report.failures.push_back("the engine builds no spokes for this shape");
        return report;
    }
    report.spokeCount = set.spokes.size();
    const double pxPerAssist = double(float(options.pictureSize) / 300.0f);

    std::vector<TPolygon> levels;
    for (const TPolyline& p : set.scaledAssist)
        levels.push_back(PolylinePoints(p));
    CheckLevels(levels, pxPerAssist, options, report);
    const double sign = SignedArea(levels[0]) < 0.0 ? -1.0 : 1.0;
    CheckCells(set.spokes, levels.size(), sign, options, report);

    TPolygon outlinePx;
    const double pxPerDesign = options.pictureSize / 600.0;
    for (const TPointF& p : entry.outline)
        outlinePx.push_back({(double(p.x) - entry.centreX) * pxPerDesign, (double(p.y) - entry.centreY) * pxPerDesign});
    // The spread is cheap beside the hard checks that follow: the compiler
    // chooses its route by it, and needs no more of a shape that cannot
    // beat one it has.
    ScoreTurning(set.spokes, report);
    ScoreSpreadOf(set.spokes, std::abs(SignedArea(outlinePx)), report);
    const bool outdone = SpreadPenalty(report) >= options.rivalPenalty;
    if (outdone)
        report.failures.push_back("spread no more even than that of a shape had");
    else
        CheckInsideOutline(set.spokes, outlinePx, options, report);
    // Places found in the check picture's pixels, in design units.
    const double designPerPx = 600.0 / options.pictureSize;
    for (TVec2Design* at : {&report.deepestFoldAt, &report.farthestOutsideAt})
        *at = {entry.centreX + at->x * designPerPx, entry.centreY + at->y * designPerPx};
    // The hole count is only worth its time on a shape that passes the rest.
    if ((options.holes && report.Passed()) || (options.softScores && !outdone))
        CheckHoles(engine, set.spokes, options.pictureSize, options.holes, report);
    return report;
}

double SpreadPenalty(const TCheckReport& r)
{
    return std::max(0.0, kAreaLog2P01Target - r.spread.areaLog2P01) +
           std::max(0.0, r.spread.areaLog2P99 - kAreaLog2P99Target) +
           std::max(0.0, r.turnP99Deg / kTurnP99DegTarget - 1.0);
}

std::string FormatCheckReport(const TCheckReport& r)
{
    char buf[1024];
    std::snprintf(buf, sizeof buf,
                  "result: %s\n"
                  "levels: %d (%zu points), spokes at 1000 px: %zu, file: %zu bytes\n"
                  "folded cells: %d, deepest fold: %.3f px (band %d)\n"
                  "spoke points outside the outline: %zu (farthest %.3f px)\n"
                  "innermost ring: %.4f assist units from the centre\n"
                  "turning between spoke segments: p99 %.1f deg, max %.1f deg\n"
                  "area ratio log2: p1 %.2f, p99 %.2f\n",
                  r.Passed() ? "pass" : "FAIL", r.levelCount, r.assistPoints, r.spokeCount, r.fileBytes,
                  r.foldedCells, r.deepestFoldPx, r.deepestFoldBand, r.pointsOutside, r.farthestOutsidePx,
                  r.innermostRadiusAssist, r.turnP99Deg, r.turnMaxDeg, r.spread.areaLog2P01, r.spread.areaLog2P99);
    std::string text = buf;
    text += Format(Tr("aspect log2 (thin slivers): p99 %.2f\n"), r.spread.aspectLog2P99);
    text += Format(Tr("picture squeezed 4 times or more: %.1f%%, enlarged 4 times or more: %.1f%%, "
                      "in slivers of aspect 4 or more: %.1f%%\n"),
                   100.0 * r.spread.squeezedShare, 100.0 * r.spread.stretchedShare, 100.0 * r.spread.sliverShare);
    std::snprintf(buf, sizeof buf,
                  "holes: %.5f%% of the pixels inside the outline (%zu pixels)",
                  100.0 * r.holeFraction, r.holes);
    text += buf;
    if (r.holes > 0)
        text += Format(Tr(", in a picture of %.0f px turned %.0f degrees"), double(r.holesPicture), double(r.holesAngle));
    std::snprintf(buf, sizeof buf, "\ncompile time: %.0f ms\n", r.compileMs);
    text += buf;
    for (const std::string& f : r.failures)
        text += "failed: " + f + "\n";
    return text;
}
