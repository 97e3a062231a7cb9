// The samples a mapping adds after its sweep. The sweep gives each ray one
// spoke and 2R + 1 samples along it whatever the spoke's length, so where
// the outline is long the rays skip spokes, and along a spoke longer than
// the picture's longer side the samples lie more than a pixel apart: pixels
// inside the outline receive no sample. Those spokes (every one no ray
// takes, every one longer than the side) are walked again in steps under
// half a pixel, each sample reading the picture where the sweep would have
// read it: the spoke's own angle in the disc, the same fraction along it,
// the same stretch onto the square and squeeze onto the picture.
//
// Only pixels the caller still wants (inside the outline, reached by nothing
// yet) are offered. The engine writes them; the compiler's hole count marks
// them; both see the same pixels. What stays unreached lies between
// neighbouring spokes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FloatToInt.h"
#include "SpokeWalker.h"
#include "SweepPlan.h"

struct TSupplementarySample {
    float dstX = 0.0f;  // the destination as the transfer takes it (squeezed)
    float dstY = 0.0f;
    int32_t x = 0;      // the output pixel it lands on
    int32_t row = 0;    // raster row, as TPixelMask counts them
    size_t spoke = 0;
    int64_t step = 0;   // fraction step / steps along the spoke, 0 at the disc's centre
    int64_t steps = 1;
};

class TSupplementaryWalk {
public:
    // `geometry` from SetSweepGeometry for the picture; `spokes` (the sweep's,
    // in order) must outlive the walk. `pinholes` (FindPinholes' raster
    // indices) are the pixels the walk is for: stretches of samples that
    // cannot come near any are passed over.
    TSupplementaryWalk(const TSweepPlan& geometry, int32_t angle, const std::vector<TPolyline>& spokes,
                       const std::vector<ptrdiff_t>& pinholes);

    // The spokes to walk again, in order.
    const std::vector<size_t>& Spokes() const { return walked_; }

    // Calls visit(sample) for each sample of spoke number `spoke` that lands
    // on a pixel wanted(x, row) accepts, from the disc's centre outwards;
    // wanted is asked anew for every sample.
    template <typename Wanted, typename Visit>
    void Walk(size_t spoke, Wanted wanted, Visit visit) const;

    // The picture point a sample reads, as the transfer takes it.
    TPointF SourceOf(const TSupplementarySample& sample) const;

private:
    // Samples looked at together: all lie within their arc length of the first.
    static constexpr int64_t kStretch = 32;
    static constexpr int32_t kTileShift = 4;  // pinholes are looked for by tiles of 16 by 16 pixels

    int64_t StepsAlong(const TPolyline& spoke) const;
    // Where a sample at destination (dstX, dstY) lands: x and y from the
    // bottom, before the transfer clamps them to the picture.
    static void Round(float dstX, float dstY, int32_t& xd, int32_t& yd)
    {
        xd = TruncToInt32(dstX + 0.5f);
        yd = TruncToInt32(dstY + 0.5f);
    }
    // False when no sample landing within `reach` pixels of (xd, yd) can
    // meet a pinhole.
    bool NearPinholes(int32_t xd, int32_t yd, int32_t reach) const;

    const TSweepPlan& plan_;
    const std::vector<TPolyline>& spokes_;
    int64_t shift_ = 0;  // the spoke number of theta = 0
    std::vector<size_t> walked_;
    int32_t tileColumns_ = 0;
    int32_t tileRows_ = 0;
    std::vector<uint8_t> tiles_;  // by raster rows of tiles: 1 where a pinhole lies
};

template <typename Wanted, typename Visit>
void TSupplementaryWalk::Walk(size_t spoke, Wanted wanted, Visit visit) const
{
    const TPolyline& line = spokes_[spoke];
    if (line.segments.empty())
        return;
    const int64_t steps = StepsAlong(line);
    // How far the samples of a stretch may land from its first one (a whole
    // picture away at most: NearPinholes then looks everywhere).
    const double along = std::ceil(double(kStretch) * double(line.length) / double(steps));
    const double across = double(plan_.width) + double(plan_.height);
    const auto reach = static_cast<int32_t>(std::isfinite(along) ? std::min(along, across) + 2.0 : across);
    TSpokeWalker walker(line);
    TSupplementarySample sample;
    sample.spoke = spoke;
    sample.steps = steps;
    for (int64_t i = 0; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        TPointF at;
        if (!walker.PointAt((1.0f - f) * line.length, at))
            continue;
        float dstX = at.x + plan_.centreX;
        float dstY = at.y + plan_.centreY;
        if (plan_.height < plan_.width)
            dstY = dstY * plan_.squeeze;
        else if (plan_.width < plan_.height)
            dstX = dstX * plan_.squeeze;
        int32_t xd, yd;
        Round(dstX, dstY, xd, yd);
        if (i % kStretch == 0 && !NearPinholes(xd, yd, reach)) {
            i += kStretch - 1;
            continue;
        }
        xd = std::min(xd, plan_.width - 1);
        yd = std::min(yd, plan_.height - 1);
        if (xd < 0 || yd < 0)
            continue;
        const int32_t row = plan_.height - 1 - yd;
        if (!wanted(xd, row))
            continue;
        sample.dstX = dstX;
        sample.dstY = dstY;
        sample.x = xd;
        sample.row = row;
        sample.step = i;
        visit(sample);
    }
}
