// The disc of a picture: the single-precision angle constants of the sweep
// and the rim point of a ray, computed by quadrant exactly as the mapping's
// output bytes depend on.
#pragma once

#include "shapefiles/Polyline.h"

inline constexpr float kPi = 3.1415927f;
inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kThreeHalfPi = 4.712389f;
inline constexpr float kTwoPi = 6.2831855f;

// (R cos theta, R sin theta): the sine in double of a single-precision
// argument, the other coordinate as a double square root of a
// single-precision argument, both rounded to single precision.
TPointF RimPoint(float theta, float radius);

// sqrt in double of a single-precision argument, rounded to single precision.
float SqrtViaDouble(float v);
