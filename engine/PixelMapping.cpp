/*
 * Maps a source picture onto the output by sweeping rays around a disc and transferring samples at
 * half-pixel steps along each ray. MapAllPixels tries the parallel sweep unless the reference path
 * is chosen, and falls back to the reference sweep if that does not finish the job. With a shape
 * selected, a mask of written pixels passes from the sweep to FinishShape, which closes gaps and
 * then paints the holes. Transfers reach the mask through mappedByTransfer_, so it must be set
 * before the first one.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <new>

#include "ArcLength.h"
#include "DeformEngine.h"
#include "FloatToInt.h"
#include "PinholeFill.h"
#include "RimPoint.h"
#include "ShapeCoverage.h"
#include "SupplementarySamples.h"

namespace {

// Rays of a sweep with this step: theta = 0, step, ... while theta <= 2 pi,
// then the first theta above 2 pi once more.
int64_t CountRays(float step)
{
    // Starts at 1 for the ray mapped after the loop. The float additions repeat those of
    // MapAllPixelsReference, because a division could round to a different count.
    int64_t rays = 1;
    float theta = 0.0f;
    do {
        ++rays;
        theta = theta + step;
    } while (theta <= kTwoPi);
    return rays;
}

bool Cancelled(const TDeformProgress* progress)
{
    return progress && progress->cancel.load(std::memory_order_relaxed);
}

void CountRay(TDeformProgress* progress)
{
    if (progress)
        progress->raysDone.fetch_add(1, std::memory_order_relaxed);
}

// Every pixel of `mask` (the size of `output`) set to `colour`.
void PaintMasked(TBgra32* output, const TPixelMask& mask, TBgra32 colour)
{
    for (int32_t row = 0; row < mask.height(); ++row) {
        const uint64_t* words = mask.RowWords(row);
        for (size_t w = 0; w < mask.wordsPerRow(); ++w)
            for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
                output[ptrdiff_t(row) * mask.width() + ptrdiff_t(w * 64) + std::countr_zero(bits)] = colour;
    }
}

// The transfer marks what it writes in `mask` only while one of these lives.
class TMarkingTransfers {
public:
    // slot_ refers to the engine's own pointer, so the destructor clears it on early returns and
    // exceptions too, and no transfer is left with a mask that has gone.
    TMarkingTransfers(TPixelMask*& slot, TPixelMask* mask) : slot_(slot) { slot_ = mask; }
    TMarkingTransfers(const TMarkingTransfers&) = delete;
    TMarkingTransfers& operator=(const TMarkingTransfers&) = delete;
    ~TMarkingTransfers() { slot_ = nullptr; }

private:
    TPixelMask*& slot_;
};

}  // namespace

void TDeformEngine::MapAllPixels(const std::vector<TPolyline>& spokes)
{
    // Reset before the early return, so a run that maps nothing reports no pinholes.
    lastPinholes_ = 0;
    if (spokes.empty() || !source || !output || width <= 0 || height <= 0 || std::max(width, height) > kMaxMapSide)
        return;
    // Which pixels the mapping writes, for the shape's finishing steps; a
    // run without the memory for it maps all the same.
    TPixelMask mapped;
    if (selected >= 0 && size_t(selected) < shapes.size()) {
        try {
            mapped = TPixelMask(width, height);
        } catch (const std::bad_alloc&) {
        }
    }
    TPixelMask* marks = mapped.empty() ? nullptr : &mapped;
    bool done = false;
    if (mapPath != TMapPath::Reference) {
        try {
            done = MapAllPixelsParallel(spokes, marks);
        } catch (const std::bad_alloc&) {
            // Thrown only before anything is written: the reference needs no memory.
        }
    }
    if (!done)
        MapAllPixelsReference(spokes, marks);
    // After a cancelled sweep, pixels not yet visited would pass for pinholes.
    if (marks && !Cancelled(progress))
        FinishShape(spokes, mapped);
}

TSweepSettings TDeformEngine::SweepSettings() const
{
    const bool hasCentre = selected >= 0 && size_t(selected) < shapes.size();
    TSweepSettings settings{width, height, horizontal, angle, hasCentre, 0.0f, 0.0f};
    if (hasCentre) {
        // The centre stays in design units here; MapRay scales it to the picture itself.
        settings.designCentreX = shapes[size_t(selected)].centreX;
        settings.designCentreY = shapes[size_t(selected)].centreY;
    }
    return settings;
}

void TDeformEngine::FinishShape(const std::vector<TPolyline>& spokes, TPixelMask& mapped)
{
    TShapeCoverage coverage;
    try {
        if (!BuildShapeCoverage(shapes[size_t(selected)], width, height, coverage))
            return;
        std::vector<ptrdiff_t> pinholes = FindPinholes(coverage.inside, mapped);
        if (supplementSamples && !pinholes.empty()) {
            // A picture the sweep covers does no more work and keeps its bytes.
            MapSupplementarySamples(spokes, coverage.inside, pinholes, mapped);
            // Searched again because the extra samples mark pixels in mapped, and FillPinholes
            // would overwrite those still on the old list with averages.
            pinholes = FindPinholes(coverage.inside, mapped);
        }
        // Counts what the extra samples left, before any averaging, whether or not the fill is on.
        lastPinholes_ = int64_t(pinholes.size());
        if (fillPinholes)
            FillPinholes(output, coverage.inside, mapped, pinholes);
    } catch (const std::bad_alloc&) {
        // Pinholes the memory does not stretch to stay; holes found are still cleared.
    }
    // Painted last, so the background replaces whatever the sweep or the fill wrote in the holes.
    PaintMasked(output, coverage.holes, BackgroundPixel());
}

void TDeformEngine::MapSupplementarySamples(const std::vector<TPolyline>& spokes, const TPixelMask& inside,
                                           const std::vector<ptrdiff_t>& pinholes, TPixelMask& mapped)
{
    const TMarkingTransfers marking(mappedByTransfer_, &mapped);

    TSweepPlan geometry;
    SetSweepGeometry(SweepSettings(), geometry);
    const TSupplementaryWalk walk(geometry, angle, spokes, pinholes);
    // Tests the live mask, so a pixel is refused as soon as a transfer has marked it.
    const auto wanted = [&](int32_t x, int32_t row) { return inside.Test(x, row) && !mapped.Test(x, row); };
    for (size_t spoke : walk.Spokes()) {
        if (Cancelled(progress))
            return;
        walk.Walk(spoke, wanted, [&](const TSupplementarySample& sample) {
            const TPointF from = walk.SourceOf(sample);
            TransferBicubic(from.x, from.y, sample.dstX, sample.dstY);
        });
    }
}

void TDeformEngine::MapAllPixelsReference(const std::vector<TPolyline>& spokes, TPixelMask* mapped)
{
    const TMarkingTransfers marking(mappedByTransfer_, mapped);

    const float longer = static_cast<float>(std::max(width, height));
    // Comes to about 1 / longer: for a side of 600, rays are 1/600 radian apart, which is half a
    // pixel at the rim of radius 300.
    const float step = kPi / ((longer * 0.5f) * kTwoPi);
    if (progress) {
        progress->raysDone.store(0, std::memory_order_relaxed);
        progress->raysTotal.store(CountRays(step), std::memory_order_relaxed);
    }
    // Lives across rays because MapRay keeps the previous offsets where a chord vanishes, so the
    // rays must run in order.
    TRayOffsets carried;
    float theta = 0.0f;
    do {
        if (Cancelled(progress))
            return;
        MapRay(theta, spokes, carried);
        CountRay(progress);
        theta = theta + step;
    } while (theta <= kTwoPi);
    if (Cancelled(progress))
        return;
    MapRay(theta, spokes, carried);
    CountRay(progress);
}

void TDeformEngine::MapRay(float theta, const std::vector<TPolyline>& spokes, TRayOffsets& carried)
{
    const auto count = static_cast<int64_t>(spokes.size());
    if (count == 0)
        return;
    const float longer = static_cast<float>(std::max(width, height));
    const float radius = longer * 0.5f;

    // Spoke choice; the angle turns the spoke that receives theta = 0.
    const int64_t t = TruncToInt32(theta / kTwoPi * static_cast<float>(count) + 0.5f);
    // With 360 spokes and angle 90 the shift is 270, so theta = 0 takes spoke 270. At 2 pi, t
    // equals count and the remainder wraps it round.
    const int64_t shift = (360 - int64_t(angle)) * count / 360;
    int64_t index = (t + shift) % count;
    // An angle above 360 makes the shift negative, and % keeps that sign.
    if (index < 0)
        index += count;
    const TPolyline& spoke = spokes[size_t(index)];
    const float spokeLength = spoke.length;

    const TPointF rim = RimPoint(theta, radius);
    const bool hasCentre = selected >= 0 && size_t(selected) < shapes.size();
    const float designToPicture = longer / 600.0f;
    const float centreX = hasCentre ? shapes[size_t(selected)].centreX * designToPicture : 0.0f;
    const float centreY = hasCentre ? shapes[size_t(selected)].centreY * designToPicture : 0.0f;
    const float radiusSquared = radius * radius;
    const float twoRadius = 2.0f * radius;
    const float squeeze = height < width   ? static_cast<float>(height) / static_cast<float>(width)
                          : width < height ? static_cast<float>(width) / static_cast<float>(height)
                                           : 1.0f;
    const float halfWidth = static_cast<float>(width) * 0.5f;
    const float halfHeight = static_cast<float>(height) * 0.5f;

    // From the centre of the disc (the spoke's end) out to the rim (its start).
    for (float g = 0.0f; g <= radius; g = g + 0.5f) {
        const float f = g / radius;
        TPointF at;
        if (!PointAtLength(spoke, (1.0f - f) * spokeLength, at))
            continue;
        float dstX = at.x;
        float dstY = at.y;
        if (hasCentre) {
            dstX = dstX + centreX;
            dstY = dstY + centreY;
        }

        // Stretch the disc onto the square along the chosen chords.
        const float discX = rim.x * f;
        const float discY = rim.y * f;
        if (horizontal != 0) {
            // Half the chord through the point. With radius 300 and discY 180 it is 240, so the
            // factor is 600 / 480 = 1.25 and a rim point at discX 240 moves to 300, the square's
            // edge.
            const float chord = SqrtViaDouble(radiusSquared - discY * discY);
            // Near the end of the diameter the chord shrinks to nothing; skipping the division
            // avoids an infinite or undefined offset.
            if (std::fabs(2.0 * double(chord)) >= 1e-7) {
                carried.xo = (twoRadius / std::fabs(2.0f * chord)) * discX;
                carried.yo = discY;
            }
        } else {
            const float chord = SqrtViaDouble(radiusSquared - discX * discX);
            if (std::fabs(2.0 * double(chord)) >= 1e-7) {
                carried.yo = (twoRadius / std::fabs(2.0f * chord)) * discY;
                carried.xo = discX;
            }
        }

        // Squeeze the square onto the picture's proportions.
        if (height < width) {
            // For 600 by 300 the factor is 0.5, so offsets up to 300 shrink to 150, half the
            // height. The target, centre included, shrinks alike.
            carried.yo = carried.yo * squeeze;
            dstY = dstY * squeeze;
        } else if (width < height) {
            carried.xo = carried.xo * squeeze;
            dstX = dstX * squeeze;
        }
        TransferBicubic(halfWidth + carried.xo, halfHeight + carried.yo, dstX, dstY);
    }
}
