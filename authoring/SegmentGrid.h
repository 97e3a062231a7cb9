// Crossing tests between the edges of closed curves, accelerated by a
// uniform grid so that curves of thousands of edges are checked in
// near-linear time.
#pragma once

#include "PlaneGeometry.h"

// True when no two edges of the closed curve share a point other than the
// vertex joining neighbouring edges, and no edge doubles back on the one
// before it. A curve of fewer than 3 vertices is not simple.
bool ClosedCurveIsSimple(const TPolygon& curve);

// True when any edge of one closed curve touches any edge of the other, or
// comes closer to it than `gap`; `where`, when given, gets a point of a's
// edge that does.
bool ClosedCurvesTouch(const TPolygon& a, const TPolygon& b, double gap = 0.0, TVec2* where = nullptr);
