#include "SupplementarySamples.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "RimPoint.h"

namespace {

// Spokes that absurd files make longer than this many picture sides are
// walked no finer than that: the walk's time stays bounded.
constexpr double kMostSidesAlong = 16.0;

}  // namespace

TSupplementaryWalk::TSupplementaryWalk(const TSweepPlan& geometry, int32_t angle, const std::vector<TPolyline>& spokes,
                                       const std::vector<ptrdiff_t>& pinholes)
    : plan_(geometry), spokes_(spokes)
{
    const int32_t tile = 1 << kTileShift;
    tileColumns_ = (plan_.width + tile - 1) / tile;
    tileRows_ = (plan_.height + tile - 1) / tile;
    tiles_.assign(size_t(tileColumns_) * size_t(tileRows_), 0);
    for (ptrdiff_t pixel : pinholes) {
        const auto x = int32_t(pixel % plan_.width);
        const auto row = int32_t(pixel / plan_.width);
        tiles_[size_t(row >> kTileShift) * size_t(tileColumns_) + size_t(x >> kTileShift)] = 1;
    }

    const auto count = static_cast<int64_t>(spokes.size());
    if (count == 0)
        return;
    shift_ = (360 - int64_t(angle)) * count / 360;
    const std::vector<uint8_t> taken = SpokesTakenBySweep(count, std::max(plan_.width, plan_.height), angle);
    for (size_t j = 0; j < spokes.size(); ++j)
        if (!taken[j] || spokes[j].length > plan_.twoRadius)
            walked_.push_back(j);
}

int64_t TSupplementaryWalk::StepsAlong(const TPolyline& spoke) const
{
    // Steps of at most half a pixel, and never fewer than the sweep's own.
    const double side = double(plan_.twoRadius);
    const double length = std::isfinite(spoke.length) ? std::min(double(spoke.length), kMostSidesAlong * side) : 0.0;
    return std::max<int64_t>(std::max<int64_t>(int64_t(side), 1), int64_t(std::ceil(2.0 * length)));
}

bool TSupplementaryWalk::NearPinholes(int32_t xd, int32_t yd, int32_t reach) const
{
    if (xd == std::numeric_limits<int32_t>::min() || yd == std::numeric_limits<int32_t>::min())
        return true;  // no place to go by
    // The pixels such samples write, clamped as the transfer clamps them.
    const int64_t lastX = plan_.width - 1, lastY = plan_.height - 1;
    const int64_t x0 = std::min<int64_t>(int64_t(xd) - reach, lastX), x1 = std::min<int64_t>(int64_t(xd) + reach, lastX);
    const int64_t y0 = std::min<int64_t>(int64_t(yd) - reach, lastY), y1 = std::min<int64_t>(int64_t(yd) + reach, lastY);
    if (x1 < 0 || y1 < 0)
        return false;
    const int64_t row0 = lastY - y1, row1 = lastY - std::max<int64_t>(y0, 0);
    for (int64_t ty = row0 >> kTileShift; ty <= row1 >> kTileShift; ++ty)
        for (int64_t tx = std::max<int64_t>(x0, 0) >> kTileShift; tx <= x1 >> kTileShift; ++tx)
            if (tiles_[size_t(ty) * size_t(tileColumns_) + size_t(tx)])
                return true;
    return false;
}

TPointF TSupplementaryWalk::SourceOf(const TSupplementarySample& sample) const
{
    // The angle at which a ray would take this spoke (SpokeForRay backwards).
    const auto count = static_cast<int64_t>(spokes_.size());
    int64_t t = (int64_t(sample.spoke) - shift_) % count;
    if (t < 0)
        t += count;
    const float theta = static_cast<float>(t) / static_cast<float>(count) * kTwoPi;
    const TPointF rim = RimPoint(theta, plan_.radius);
    // A chord without width (at the rim) takes the offsets of the step before.
    float xo = 0.0f;
    float yo = 0.0f;
    for (int64_t i = sample.step; i >= 0; --i)
        if (StretchOffsets(plan_, rim, static_cast<float>(i) / static_cast<float>(sample.steps), xo, yo))
            break;
    SqueezeOffsets(plan_, xo, yo);
    return {plan_.halfWidth + xo, plan_.halfHeight + yo};
}
