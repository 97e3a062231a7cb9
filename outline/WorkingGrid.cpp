/*
 * Fits a square-stepped grid over a box so that the longer side takes kWorkingSpan samples, and
 * returns where the first sample lies.
 */
#include "WorkingGrid.h"

#include <algorithm>
#include <cmath>

TPlacement WorkingPlacementFor(double left, double top, double right, double bottom, int32_t& width,
                               int32_t& height)
{
    // A box without width or height would make the step zero and the divisions below meaningless.
    const double boxW = std::max(right - left, 1e-6);
    const double boxH = std::max(bottom - top, 1e-6);
    const double step = std::max(boxW, boxH) / kWorkingSpan;
    width = int32_t(std::ceil(boxW / step)) + 2 * kWorkingMargin;
    height = int32_t(std::ceil(boxH / step)) + 2 * kWorkingMargin;
    // Samples sit in the middle of their steps. For a box from -0.5 to 559.5 the step is 1 and
    // sample 0 lies at -20, so sample 20, the first past the margin, lies on pixel 0.
    return {left + (0.5 - kWorkingMargin) * step, top + (0.5 - kWorkingMargin) * step, step};
}
