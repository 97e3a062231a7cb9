// Chooses a shape's centre when the user gives none: the point the picture's
// middle lands on and every spoke ends at.
//
// The engine puts as many samples on every spoke, so a spoke twice as long
// spreads its samples twice as far apart: a centre from which some part of
// the outline is far along the inside leaves pixels there that no sample
// reaches, and stretches the picture there. The centre chosen is the
// deepest point among those that reach every part of the outline soon
// enough (deep centres give straight, even spokes); where none reaches
// everything comfortably, one of those with the shortest reach. Points in
// parts thinner than a quarter of the deepest are never taken. Where the
// outline is seen whole from a point deep inside, with short straight
// spokes, that point is taken.
#pragma once

#include "PlaneGeometry.h"
#include "imaging/Status.h"

#include <vector>

// The centre for `outline` (design units, either direction, simple). Fails,
// with the reason, when the outline has no inside to speak of. Takes a few
// hundredths of a second.
TStatus ChooseCentre(const TPolygon& outline, TVec2& centre);

// The same, best first, and then the other centres worth trying where the
// first is refused (no more than a couple).
TStatus ChooseCentres(const TPolygon& outline, std::vector<TVec2>& centres);

// The inside point farthest from the outline, to within `precision` design
// units of the deepest depth.
TVec2 DeepestPoint(const TPolygon& outline, double precision);
