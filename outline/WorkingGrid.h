// The grid on which an input is looked at to find its outline: the box of
// what it shows spans kWorkingSpan samples on its longer side, with
// kWorkingMargin free samples round it, whatever the input's own size. Gap
// and speck sizes are counted in its samples.
#pragma once

#include "PictureSampler.h"

inline constexpr int32_t kWorkingSpan = 560;
inline constexpr int32_t kWorkingMargin = 20;

// The placement of the working grid over a box of the input given by its
// outer edges (in input pixels, so a box of pixels 0 to 9 runs from -0.5 to
// 9.5), and the grid's size.
TPlacement WorkingPlacementFor(double left, double top, double right, double bottom, int32_t& width,
                               int32_t& height);
