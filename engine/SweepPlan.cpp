/*
 * Turns picture size, angle and shape centre into the ray and sample tables that a mapping sweep
 * reads. BuildSweepPlan sets the geometry first, because the fractions and the rim points both
 * need the radius. It and SpokesTakenBySweep walk the same angles through ForEachRayAngle and
 * choose spokes with SpokeForRay, so for equal inputs the flags match the rays.
 */
#include "SweepPlan.h"

#include <algorithm>

#include "FloatToInt.h"

int64_t SpokeForRay(float theta, int64_t spokeCount, int32_t angle)
{
    // Rounds to the nearest spoke, then turns by the angle. With 8 spokes, angle 90 and theta pi,
    // t is 4, shift is 270 * 8 / 360 = 6 and index is 10 % 8 = 2. spokeCount must not be 0.
    const int64_t t = TruncToInt32(theta / kTwoPi * static_cast<float>(spokeCount) + 0.5f);
    const int64_t shift = (360 - int64_t(angle)) * spokeCount / 360;
    int64_t index = (t + shift) % spokeCount;
    // An angle above 360 makes shift negative, and % keeps the sign of the sum.
    if (index < 0)
        index += spokeCount;
    return index;
}

namespace {

// Theta = 0, step, ... while theta <= 2 pi, then the first theta above it.
template <typename Visit>
void ForEachRayAngle(int32_t longer, Visit visit)
{
    // Comes to about 1 / longer radians, so neighbouring rim points lie about half a pixel apart.
    const float step = kPi / ((static_cast<float>(longer) * 0.5f) * kTwoPi);
    float theta = 0.0f;
    do {
        visit(theta);
        theta = theta + step;
    } while (theta <= kTwoPi);
    visit(theta);
}

}  // namespace

std::vector<uint8_t> SpokesTakenBySweep(int64_t spokeCount, int32_t longer, int32_t angle)
{
    std::vector<uint8_t> taken(size_t(std::max<int64_t>(spokeCount, 0)), 0);
    if (spokeCount > 0)
        ForEachRayAngle(longer, [&](float theta) { taken[size_t(SpokeForRay(theta, spokeCount, angle))] = 1; });
    return taken;
}

void SetSweepGeometry(const TSweepSettings& s, TSweepPlan& plan)
{
    plan.width = s.width;
    plan.height = s.height;
    plan.horizontal = s.horizontal != 0;
    const float longer = static_cast<float>(std::max(s.width, s.height));
    plan.radius = longer * 0.5f;
    plan.radiusSquared = plan.radius * plan.radius;
    plan.twoRadius = 2.0f * plan.radius;
    plan.squeeze = s.height < s.width   ? static_cast<float>(s.height) / static_cast<float>(s.width)
                   : s.width < s.height ? static_cast<float>(s.width) / static_cast<float>(s.height)
                                        : 1.0f;
    plan.halfWidth = static_cast<float>(s.width) * 0.5f;
    plan.halfHeight = static_cast<float>(s.height) * 0.5f;
    const float designToPicture = longer / 600.0f;
    plan.centreX = s.hasCentre ? s.designCentreX * designToPicture : 0.0f;
    plan.centreY = s.hasCentre ? s.designCentreY * designToPicture : 0.0f;
}

void BuildSweepPlan(const TSweepSettings& s, const std::vector<TPolyline>& spokes, TSweepPlan& plan)
{
    SetSweepGeometry(s, plan);
    plan.fraction.clear();
    plan.remaining.clear();
    for (float g = 0.0f; g <= plan.radius; g = g + 0.5f) {
        const float f = g / plan.radius;
        plan.fraction.push_back(f);
        plan.remaining.push_back(1.0f - f);
    }

    const auto count = static_cast<int64_t>(spokes.size());
    plan.rays.clear();
    ForEachRayAngle(std::max(s.width, s.height), [&](float theta) {
        plan.rays.push_back({theta, RimPoint(theta, plan.radius), &spokes[size_t(SpokeForRay(theta, count, s.angle))]});
    });
}

TPointF SqueezedOffsets(const TSweepPlan& plan, const TSweepRay& ray, int32_t sample)
{
    // The nearest sample at or before this one with a chord of width.
    int32_t fresh = sample;
    float xo = 0.0f;
    float yo = 0.0f;
    while (fresh > 0 && !StretchOffsets(plan, ray.rim, plan.fraction[size_t(fresh)], xo, yo))
        --fresh;
    // The loop stops at 0 without trying it, so these offsets are not computed yet.
    if (fresh == 0)
        StretchOffsets(plan, ray.rim, plan.fraction[0], xo, yo);
    // Each reused sample squeezes the carried offsets once more: with sample 5 and fresh 3 the
    // squeeze is applied three times.
    for (int32_t k = fresh; k <= sample; ++k)
        SqueezeOffsets(plan, xo, yo);
    return {xo, yo};
}
