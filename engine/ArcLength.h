// Measuring a polyline and finding the point at an arc length along it.
// Coordinates are single precision; only the square root and the 1e-7
// tolerance tests are double, exactly as the deformation's output bytes
// depend on.
#pragma once

#include "shapefiles/Polyline.h"

// Writes every segment's length and cumLength, the polyline's length and the
// same total into `total`. Always 1; no segments give a total of 0.
int MeasurePolyline(TPolyline& polyline, float& total);

// Binary search over cumLength of a measured polyline. 1 and the point when
// a segment covers s; 0 with `point` untouched otherwise (s outside the
// polyline, no segments, s not a number). A zero-length segment answers only
// for s at its position, with its start point; where several segments
// qualify the one the search meets first answers.
int PointAtLength(const TPolyline& polyline, float s, TPointF& point);
