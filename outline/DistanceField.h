// Exact Euclidean distances over a grid: for every pixel, how far the
// nearest set pixel of a mask is (Felzenszwalb and Huttenlocher's two
// passes of lower envelopes of parabolas, linear in the pixel count).
#pragma once

#include "Grid.h"

// Distance in pixels from each pixel to the nearest pixel whose mask value is
// not 0 (0 on those pixels); a very large value everywhere when none is set.
TField DistanceToSet(const TMask& mask);
