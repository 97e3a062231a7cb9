/*
 * Replays where samples land in a mask of the picture and compares it with the mask of pixels
 * inside the shape. The sweep's spokes are marked first; the pixels still missed then steer a
 * supplementary walk, and what remains is counted and described. One entry point takes ready
 * spokes, the other builds them from a shape's bytes and calls the first.
 */
#include "HoleCount.h"

#include "PolygonLocator.h"
#include "engine/DeformEngine.h"
#include "engine/FloatToInt.h"
#include "engine/PinholeFill.h"
#include "engine/ShapeCoverage.h"
#include "engine/Spokes.h"
#include "engine/SupplementarySamples.h"
#include "shapefiles/AssistReader.h"
#include "shapefiles/OutlineReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// Marks the output pixels the sweep's samples of one spoke land on (a square
// picture: no squeeze).
void MarkSpoke(const TPolyline& spoke, const TSweepPlan& plan, TPixelMask& reached)
{
    if (spoke.segments.empty())
        return;
    const int size = plan.width;
    TSpokeWalker walker(spoke);
    // Distance along the spoke runs backwards: g = 0 asks for its full length and g = radius for
    // its start. With a radius of 100, g = 25 asks for three quarters of the length.
    for (float g = 0.0f; g <= plan.radius; g = g + 0.5f) {
        const float f = g / plan.radius;
        TPointF at;
        if (!walker.PointAt((1.0f - f) * spoke.length, at))
            continue;
        int32_t x = TruncToInt32((at.x + plan.centreX) + 0.5f);
        int32_t y = TruncToInt32((at.y + plan.centreY) + 0.5f);
        // Past the far edges a sample is pulled onto the last pixel, while a negative coordinate
        // drops it. The vertical axis is flipped for the mask, so with size 100 a y of 0 marks row
        // 99.
        x = std::min(x, size - 1);
        y = std::min(y, size - 1);
        if (x >= 0 && y >= 0)
            reached.Set(x, size - 1 - y);
    }
}

// Holes come in streaks: the place where most gather, and the deepest.
void DescribeHoles(const std::vector<ptrdiff_t>& holes, const TShapeEntry& shape, const TPixelMask& inside,
                   const TPixelMask& reached, THoleCount& result)
{
    const int size = inside.width();
    const double designPerPixel = 600.0 / size;
    TPolygon outline;
    for (const TPointF& p : shape.outline)
        outline.push_back({p.x, p.y});
    const TPolygonLocator locator(outline);
    for (ptrdiff_t hole : holes) {
        // A hole is stored as row * size + x: for size 100, hole 1234 is x 34 in row 12, which
        // lies at (204, 522) in design units.
        const auto x = int32_t(hole % size);
        const auto row = int32_t(hole / size);
        const TVec2 at{x * designPerPixel, (size - 1 - row) * designPerPixel};
        result.deepestHole = std::max(result.deepestHole, locator.DistanceToBoundary(at) / designPerPixel);
        size_t near = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int nx = x + dx, nrow = row + dy;
                if (nx >= 0 && nrow >= 0 && nx < size && nrow < size && inside.Test(nx, nrow) &&
                    !reached.Test(nx, nrow))
                    ++near;
            }
        // Only a strictly larger cluster replaces the best, so on a tie the earlier hole in the
        // list stays.
        if (near > result.worstCluster) {
            result.worstCluster = near;
            result.worst = at;
        }
    }
}

}  // namespace

THoleCount CountHoles(const std::vector<TPolyline>& spokes, const TShapeEntry& shape, int size, int angle)
{
    THoleCount result;
    TShapeCoverage coverage;
    // An early return leaves the result all zeros, so zero holes means full coverage only when the
    // inside count is above zero.
    if (spokes.empty() || size <= 0 || !BuildShapeCoverage(shape, size, size, coverage))
        return result;
    TSweepPlan plan;
    SetSweepGeometry({size, size, 0, angle, true, shape.centreX, shape.centreY}, plan);

    TPixelMask reached(size, size);
    const std::vector<uint8_t> taken = SpokesTakenBySweep(int64_t(spokes.size()), size, angle);
    for (size_t j = 0; j < spokes.size(); ++j) {
        result.longestSpoke = std::max(result.longestSpoke, double(spokes[j].length) * 600.0 / size);
        if (taken[j])
            MarkSpoke(spokes[j], plan, reached);
        else
            ++result.spokesUnused;
    }
    const TPixelMask& inside = coverage.inside;
    if (const std::vector<ptrdiff_t> pinholes = FindPinholes(inside, reached); !pinholes.empty()) {
        const TSupplementaryWalk walk(plan, angle, spokes, pinholes);
        // The test reads the mask while the walk fills it, so a pixel marked by one spoke is no
        // longer wanted by the next.
        const auto wanted = [&](int32_t x, int32_t row) { return inside.Test(x, row) && !reached.Test(x, row); };
        for (size_t spoke : walk.Spokes())
            walk.Walk(spoke, wanted, [&](const TSupplementarySample& s) { reached.Set(s.x, s.row); });
    }

    for (int32_t row = 0; row < size; ++row)
        for (size_t w = 0; w < inside.wordsPerRow(); ++w)
            result.inside += size_t(std::popcount(inside.RowWords(row)[w]));
    // Searched afresh, because the supplementary samples may have filled pixels of the first list.
    const std::vector<ptrdiff_t> holes = FindPinholes(inside, reached);
    result.holes = holes.size();
    if (!holes.empty())
        DescribeHoles(holes, shape, inside, reached, result);
    return result;
}

TStatus CountShapeHoles(std::span<const uint8_t> bytes, int size, int angle, THoleCount& count)
{
    TShapeEntry entry;
    TDeformEngine engine;
    TStatus status = ReadShapeOutline(bytes, entry);
    if (status)
        status = ReadAssistPolylines(bytes, engine.assistPolylines);
    // One check covers both reads, as the second runs only after the first succeeds; on failure
    // the caller's count is untouched.
    if (!status)
        return status;
    TSpokeSet& set = engine.fullSet;
    engine.ScaleAssistPolylines(set, size);
    if (!BuildSpokes(set.scaledAssist, set.spokes))
        return TStatus::Failure("the engine builds no spokes for this shape");
    count = CountHoles(set.spokes, entry, size, angle);
    return TStatus::Success();
}
