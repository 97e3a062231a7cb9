// Chooses a shape's centre when the user gives none: the point the picture's
// middle lands on and every spoke ends at.
#pragma once

#include "PlaneGeometry.h"
#include "imaging/Status.h"

// The centre for `outline` (design units, either direction, simple). Fails,
// with the reason, when the outline has no inside to speak of.
TStatus ChooseCentre(const TPolygon& outline, TVec2& centre);

// The inside point farthest from the outline, to within `precision` design
// units of the deepest depth.
TVec2 DeepestPoint(const TPolygon& outline, double precision);
