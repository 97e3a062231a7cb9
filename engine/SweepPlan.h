// Everything of a mapping sweep that does not depend on a sample's spoke
// position, computed once: the rays (angle, rim point, spoke), the sample
// fractions g / R along a ray, and the picture point each sample reads.
// The parallel mapper recomputes a sample's picture point from its ray and
// sample number, so these are exactly the reference loop's float steps.
#pragma once

#include <cstdint>
#include <vector>

#include "shapefiles/Polyline.h"

struct TSweepRay {
    float theta = 0.0f;
    TPointF rim;             // (R cos theta, R sin theta) as the reference rounds it
    const TPolyline* spoke = nullptr;
};

struct TSweepPlan {
    int32_t width = 0;
    int32_t height = 0;
    bool horizontal = false;
    float radius = 0.0f;
    float radiusSquared = 0.0f;
    float twoRadius = 0.0f;
    float squeeze = 1.0f;  // shorter side / longer side
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    float centreX = 0.0f;  // shape centre in picture units, 0 without a valid selection
    float centreY = 0.0f;
    std::vector<float> fraction;             // f = g / R for g = 0, 0.5, ... <= R
    std::vector<float> remaining;            // 1 - f
    std::vector<TSweepRay> rays;             // in sweep order
};

struct TSweepSettings {
    int32_t width = 0;
    int32_t height = 0;
    int32_t horizontal = 0;
    int32_t angle = 0;
    bool hasCentre = false;
    float designCentreX = 0.0f;  // in the 600 by 600 design space
    float designCentreY = 0.0f;
};

// The plan's sizes and constants only: no fractions, no rays.
void SetSweepGeometry(const TSweepSettings& settings, TSweepPlan& plan);

// `spokes` must not be empty and must outlive the plan.
void BuildSweepPlan(const TSweepSettings& settings, const std::vector<TPolyline>& spokes, TSweepPlan& plan);

// The spoke number that receives the ray at theta.
int64_t SpokeForRay(float theta, int64_t spokeCount, int32_t angle);

// One flag per spoke: whether some ray of the sweep of a picture whose longer
// side is `longer` takes it.
std::vector<uint8_t> SpokesTakenBySweep(int64_t spokeCount, int32_t longer, int32_t angle);

// Offsets (xo, yo) of a sample from the picture centre before the squeeze;
// false when the chord through the sample has no width (the sample then
// reuses the offsets of the one before it).
inline bool StretchOffsets(const TSweepPlan& plan, TPointF rim, float f, float& xo, float& yo);

// The sample's offsets as the reference loop leaves them after its squeeze,
// for a ray whose every sample reaches the stretch (sample 0 always has a
// chord of width 2R).
TPointF SqueezedOffsets(const TSweepPlan& plan, const TSweepRay& ray, int32_t sample);

inline void SqueezeOffsets(const TSweepPlan& plan, float& xo, float& yo)
{
    if (plan.height < plan.width)
        yo = yo * plan.squeeze;
    else if (plan.width < plan.height)
        xo = xo * plan.squeeze;
}

#include "SweepPlanInline.h"
