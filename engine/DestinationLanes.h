// The output pixels of eight consecutive samples of one ray that one spoke
// segment holds, at once: for each, the point at its length along the
// segment (TSpokeWalker::PointIn), the centre added and the squeeze applied
// as the transfer does, plus 0.5, truncated and clamped to the last column
// and row. The wide form does the same single-precision steps in 256-bit
// registers (the division is correctly rounded there as in the scalar form,
// and out-of-range truncations give INT32_MIN in both), so the bytes do not
// change; it is chosen only at run time on processors that have AVX2.
#pragma once

#include <cstdint>

#include "SweepPlan.h"

// The destination of a sample before truncation: (L, K) with the centre
// added and the squeeze applied, plus 0.5 each, as the transfer rounds it.
inline TPointF RoundingPoint(const TSweepPlan& plan, bool hasCentre, TPointF at)
{
    float dstX = at.x;
    float dstY = at.y;
    if (hasCentre) {
        dstX = dstX + plan.centreX;
        dstY = dstY + plan.centreY;
    }
    if (plan.height < plan.width)
        dstY = dstY * plan.squeeze;
    else if (plan.width < plan.height)
        dstX = dstX * plan.squeeze;
    return {dstX + 0.5f, dstY + 0.5f};
}

inline constexpr int32_t kDestinationLanes = 8;

// What the samples of one ray on one segment share.
struct TDestinationSetup {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float dx = 0.0f;  // x1 - x0
    float dy = 0.0f;
    float start = 0.0f;   // arc length at the segment's start
    float length = 0.0f;  // the segment's
    float spokeLength = 0.0f;
    bool hasCentre = false;
};

// Samples first .. first + 7 of the plan (their `remaining` must exist):
// x and y of each lane's pixel, negative where the transfer drops it.
struct TDestinationLanes {
    int32_t x[kDestinationLanes];
    int32_t y[kDestinationLanes];
};

using TDestinationKernel = void (*)(const TSweepPlan& plan, const TDestinationSetup& setup, int32_t first,
                                    TDestinationLanes& lanes);

void DestinationLanesPlain(const TSweepPlan& plan, const TDestinationSetup& setup, int32_t first,
                           TDestinationLanes& lanes);
void DestinationLanesAvx2(const TSweepPlan& plan, const TDestinationSetup& setup, int32_t first,
                          TDestinationLanes& lanes);

// The AVX2 form when allowed and available, else the plain one.
TDestinationKernel ChooseDestinationKernel(bool allowWide);
