#include "ShapeCompiler.h"

#include "OutlinePreparation.h"
#include "ReplacingFile.h"
#include "ShapeWriter.h"
#include "WpolyReader.h"

#include <algorithm>
#include <chrono>

namespace {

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
bool SplitBands(const TDiscMap& map, const std::vector<int>& bands, double maxGap, std::vector<TLevel>& levels)
{
    std::vector<TLevel> refined;
    bool split = false;
    for (size_t k = 0; k < levels.size(); ++k) {
        refined.push_back(levels[k]);
        const bool folded = std::find(bands.begin(), bands.end(), int(k)) != bands.end();
        if (folded && k + 1 < levels.size() && !levels[k + 1].scaled) {
            const double mid = 0.5 * (levels[k].shrink + levels[k + 1].shrink);
            refined.push_back({LevelCurve(map, mid, maxGap), mid, false});
            split = true;
        }
    }
    levels.swap(refined);
    return split;
}

}  // namespace

TCompileResult CompileShape(TVec2 centre, const TPolygon& outline, const TCompileOptions& options)
{
    const auto start = std::chrono::steady_clock::now();
    TCompileResult result;
    TPreparedOutline prepared;
    if (!PrepareOutline(centre, outline, prepared, result.reason))
        return result;

    TCheckOptions hardOnly = options.checks;
    hardOnly.softScores = false;

    // Star-shaped about the centre, even with grazing edges or the sub-pixel
    // back-steps of a traced curve: straight spokes from P0 to the ring then
    // fold by less than a pixel, so P0 and the ring suffice whenever they
    // pass the hard checks, which decide.
    std::vector<TLevel> levels{{prepared.outline, 0.0, false},
                               {TinyRing(prepared.outline, prepared.centre, options.levels), 1.0, true}};
    bool needsMap = !IsStarShapedWithMargin(prepared.outline, prepared.centre, options.levels.starMarginSin);
    bool straightPassed = false;
    if (needsMap && EncodeShape(ShapeContentOf(prepared, levels), result.bytes)) {
        result.report = CheckShapeBytes(result.bytes, hardOnly);
        straightPassed = result.report.Passed();
        needsMap = !straightPassed;
    }
    TDiscMap map;
    if (needsMap) {
        result.bytes.clear();  // no bytes unless a shape passes
        if (!map.Build(prepared.outline, prepared.centre, options.mesh, result.reason) ||
            !PlanLevels(prepared, &map, options.levels, levels, result.reason))
            return result;
    }

    for (int round = 0; !straightPassed; ++round) {
        const TStatus encoded = EncodeShape(ShapeContentOf(prepared, levels), result.bytes);
        if (!encoded) {
            result.reason = "cannot encode the shape: " + encoded.detail;
            return result;
        }
        result.report = CheckShapeBytes(result.bytes, hardOnly);
        if (result.report.Passed())
            break;
        const bool onlyFolds = result.report.failures.size() == 1 && !result.report.bandsOverFoldLimit.empty();
        if (!onlyFolds || round >= options.refineRounds || !needsMap ||
            !SplitBands(map, result.report.bandsOverFoldLimit, options.levels.sampleGapPx * kDesignPerCheckPixel, levels)) {
            result.reason = "the shape fails its checks: " + result.report.failures.front();
            result.bytes.clear();
            return result;
        }
    }
    const double compileMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (options.checks.softScores)
        result.report = CheckShapeBytes(result.bytes, options.checks);
    result.report.compileMs = compileMs;
    result.ok = true;
    return result;
}

TCompileResult CompileWpolyFile(const std::filesystem::path& input, const std::filesystem::path& output,
                                const TCompileOptions& options)
{
    TWpoly wpoly;
    TCompileResult result;
    if (const TStatus read = ReadWpolyFile(input, wpoly); !read) {
        result.reason = read.detail;
        return result;
    }
    TPolygon outline;
    outline.reserve(wpoly.outline.size());
    for (const TWpolyPoint& p : wpoly.outline)
        outline.push_back({p.x, p.y});
    result = CompileShape({wpoly.centre.x, wpoly.centre.y}, outline, options);
    if (!result.ok)
        return result;
    const TStatus written = ReplaceFile(output, result.bytes);
    if (!written) {
        result.ok = false;
        result.reason = written.detail;
    }
    return result;
}
