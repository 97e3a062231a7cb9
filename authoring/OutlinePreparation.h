// Cleans and normalises an outline before a shape is compiled from it.
//
// The traced outline's own start and direction are arbitrary. A prepared
// outline starts where the ray from the centre to the right first meets it
// and runs right, up, left on screen (negative shoelace area, y down), so
// that a picture warped at angle 0 comes out upright and not mirrored.
#pragma once

#include "PlaneGeometry.h"
#include "imaging/Status.h"

#include <string>

// The square every outline point and the centre must lie in.
inline constexpr double kDesignSize = 600.0;

// The centre must stay at least this far (design units) from the outline.
inline constexpr double kMinCentreClearance = 0.1;

struct TPreparedOutline {
    TVec2 centre;
    TPolygon outline;
};

// Rotates the closed curve to start on the first crossing of the ray from
// the centre towards +x, inserting the crossing as a vertex when it falls
// inside an edge. False when no edge crosses that ray.
bool StartOnRightRay(TVec2 centre, TPolygon& poly);

// Drops repeated and straight-run points of the outline and checks what
// needs no centre: enough vertices, all in the design space, a simple
// curve enclosing some area. False and a one-line reason (the detail) when
// the outline cannot make a shape whatever its centre.
TStatus CleanOutline(const TPolygon& raw, TPolygon& clean);

// Cleans the outline (repeated and straight-run points, sub-pixel jitter),
// checks it is simple and
// encloses the centre, then normalises start and direction. False and a
// one-line reason (the detail) when the outline cannot make a shape.
TStatus PrepareOutline(TVec2 centre, const TPolygon& raw, TPreparedOutline& out);
