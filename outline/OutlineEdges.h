// The edge list of a traced outline and its self-crossing test.
#pragma once

#include "OutlineDoc.h"
#include "OutlinePoint.h"

#include <vector>

// True when segment AB properly crosses segment PQ. Segments that only touch
// (at an end point, or with an end point on the other) or overlap on one line
// do not cross; all tests use the tolerance kOutlineEpsilon.
bool SegmentsCross(const TOutlinePoint& a, const TOutlinePoint& b, const TOutlinePoint& p,
                   const TOutlinePoint& q);

// Replaces the doc's edges by the closed polygon's edges (the last one back to
// the first point), testing each new edge against every earlier edge that
// shares no point with it. Returns false at the first crossing, leaving the
// edges appended so far, and for fewer than three points (no polygon).
bool BuildEdges(const std::vector<TOutlinePoint>& outline, TOutlineDoc& doc);
