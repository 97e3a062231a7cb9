// Pixels inside a shape's outline that no sample of the mapping reached
// (where the warp spreads the picture thinly) take their colour from the
// neighbours that were reached, instead of showing the background.
//
// The fill runs in layers: every pinhole beside a reached pixel takes the
// average of its reached neighbours (of eight), then those filled count as
// reached for the next layer, until none is left that a layer can reach.
// Averages are premultiplied by alpha and rounded to nearest, so an opaque
// picture fills opaque and no fully transparent pixel lends its colour.
// The result depends only on the pixels, not on the order of work.
#pragma once

#include <cstddef>
#include <vector>

#include "imaging/Pixels32.h"
#include "PixelMask.h"

// Raster indices (row * width + x) of the pixels inside but not mapped, in order.
std::vector<ptrdiff_t> FindPinholes(const TPixelMask& inside, const TPixelMask& mapped);

// Fills `pinholes` (from FindPinholes) in `output` (inside.width() by
// inside.height() pixels); each filled pixel is added to `mapped`.
void FillPinholes(TBgra32* output, const TPixelMask& inside, TPixelMask& mapped, const std::vector<ptrdiff_t>& pinholes);
