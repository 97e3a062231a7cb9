// The strict inside test of the centre dot.
#pragma once

#include "OutlinePoint.h"
#include "TraceRandom.h"

#include <vector>

inline constexpr int kMaxFarPoints = 10000;

// True only when m lies strictly inside the closed polygon: a point within
// kOutlineEpsilon of a vertex or on an edge is outside, as is any point of an
// empty polygon. Counts crossings of the segment from m to a far point drawn
// after reseeding the generator; a far point in line with m and a vertex is
// redrawn. Gives up (false) in the practically impossible case that
// kMaxFarPoints draws all line up with a vertex.
bool PointInOutline(const std::vector<TOutlinePoint>& vertices, const TOutlinePoint& m,
                    TTraceRandom& random);
