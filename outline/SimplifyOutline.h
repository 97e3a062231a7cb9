// Thinning of a traced outline: nearly collinear points go.
#pragma once

#include "OutlinePoint.h"

#include <vector>

// Removes each point whose triangle with its current neighbours has twice the
// area below 3.0, testing every point once, in list order, never below three
// points. The input (a closed polygon) is left as it is.
std::vector<TOutlinePoint> SimplifyOutline(const std::vector<TOutlinePoint>& raw);
