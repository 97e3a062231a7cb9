// Hot inline steps of SweepPlan.h, kept apart so the header stays readable.
#pragma once

#include <cmath>

#include "RimPoint.h"

inline bool StretchOffsets(const TSweepPlan& plan, TPointF rim, float f, float& xo, float& yo)
{
    const float discX = rim.x * f;
    const float discY = rim.y * f;
    if (plan.horizontal) {
        const float chord = SqrtViaDouble(plan.radiusSquared - discY * discY);
        // The negated comparison also rejects a NaN chord; xo and yo then keep their old values.
        if (!(std::fabs(2.0 * double(chord)) >= 1e-7))
            return false;
        // chord is half the disc's width at this height, so rim points land on the square's side:
        // radius 5 and discY 3 give chord 4, and discX 4 becomes 10 / 8 * 4 = 5.
        xo = (plan.twoRadius / std::fabs(2.0f * chord)) * discX;
        yo = discY;
        return true;
    }
    const float chord = SqrtViaDouble(plan.radiusSquared - discX * discX);
    if (!(std::fabs(2.0 * double(chord)) >= 1e-7))
        return false;
    yo = (plan.twoRadius / std::fabs(2.0f * chord)) * discY;
    xo = discX;
    return true;
}
