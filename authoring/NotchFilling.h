// Deep narrow notches (the V between an M's stem and its diagonal, the
// crotch of a K) can be too tight for the picture to follow to their tips.
// Such an outline can still become a shape: the picture is warped into the
// outline closed by a disc (every inward corner rounded to at least the
// disc's radius, every notch narrower than the disc filled from its tip),
// and the filled parts are masked like holes, so they show the background
// and the shape keeps its own edge. Only the picture's corner that would
// have gone into the tips is lost.
#pragma once

#include "PlaneGeometry.h"

#include <vector>

struct TFilledNotches {
    TPolygon outline;             // the closed outline, in the original's direction
    std::vector<TPolygon> masks;  // what closing added, reaching past the closed outline at the notches' mouths
};

// How far (design units) a mask reaches past the closed outline: half a
// pixel of the smallest picture (100 pixels), so no sample landing on the
// closed outline's edge shows across a notch's mouth.
inline constexpr double kNotchMaskReach = 3.0;

// Closes `outline` (design units, a simple polygon) by a disc of `radius`.
// False when that adds nothing worth a mask, or does not give one outline.
bool FillNotchTips(const TPolygon& outline, double radius, TFilledNotches& filled);
