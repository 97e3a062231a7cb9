/*
 * Finds a rim point from one sine and a square root, picking the sine by quadrant to keep its
 * argument small.
 */
#include "RimPoint.h"

#include <cmath>

float SqrtViaDouble(float v)
{
    return static_cast<float>(std::sqrt(static_cast<double>(v)));
}

TPointF RimPoint(float theta, float radius)
{
    const double r = radius;
    float w;
    bool upper;
    if (theta <= kHalfPi) {
        w = static_cast<float>(std::sin(double(kHalfPi - theta)) * r);
        upper = true;
    } else if (theta <= kPi) {
        w = static_cast<float>(-(std::sin(double(theta - kHalfPi)) * r));
        upper = true;
    } else if (theta <= kThreeHalfPi) {
        w = static_cast<float>(-(std::sin(double(kThreeHalfPi - theta)) * r));
        upper = false;
    } else {
        w = static_cast<float>(std::sin(double(theta - kThreeHalfPi)) * r);
        upper = false;
    }
    // The root carries no sign, so upper supplies it. At theta = pi, w is -radius and v is 0.
    const float v = SqrtViaDouble(radius * radius - w * w);
    return {w, upper ? v : -v};
}
