#include "SupplementarySamples.h"

#include <algorithm>
#include <cmath>

#include "RimPoint.h"

namespace {

// Spokes that absurd files make longer than this many picture sides are
// walked no finer than that: the walk's time stays bounded.
constexpr double kMostSidesAlong = 16.0;

}  // namespace

TSupplementaryWalk::TSupplementaryWalk(const TSweepPlan& geometry, int32_t angle, const std::vector<TPolyline>& spokes)
    : plan_(geometry), spokes_(spokes)
{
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
