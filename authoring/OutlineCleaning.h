// Cleans a closed outline as it comes from a tracer or a hand-made file
// before a shape is compiled from it: points repeated in a row (where two
// arcs meet, or the first point repeated at the end), points on straight
// runs, and the sub-pixel jitter of a traced curve. No point of the cleaned
// outline lies farther than the tolerance from the original one.
#pragma once

#include "PlaneGeometry.h"

// Points closer than this (design units) count as one: far below a drawing
// pixel, far above what a stored assist point can tell apart.
inline constexpr double kSamePointDistance = 0.01;

// How far (design units) cleaning may move the outline to drop jitter.
inline constexpr double kJitterTolerance = 0.2;

// Merges repeated points and drops points lying on the line through their
// neighbours, including hairs that double straight back. Keeps the first
// point unless it is dropped itself.
TPolygon DropRepeatedAndStraightPoints(const TPolygon& raw);

// Simplifies the closed curve so every dropped point stays within
// `tolerance` of it (Douglas-Peucker from the two points farthest apart).
TPolygon SimplifyClosedCurve(const TPolygon& curve, double tolerance);
