// Small filters over masks and fields for cleaning scanned drawings.
#pragma once

#include "Grid.h"

// Gaussian blur with the given spread in pixels (separable; the edges
// repeat their last sample).
TField BlurField(const TField& field, float sigma);

// The mask as a field: 1 where set, 0 elsewhere.
TField MaskToField(const TMask& mask);

// Morphological closing with a disc of `radius` pixels: fills gaps and
// notches narrower than about twice the radius, never removes a pixel.
TMask CloseMask(const TMask& mask, float radius);
