// The red dot that marks a shape's centre in a drawing. In a scan or a
// photo the dot is no longer pure red, so a dot is a small, compact patch of
// strongly red pixels; a long red mark is a red pen's line, which is ink.
#pragma once

#include "PictureSampler.h"

#include <vector>

struct TRedDot {
    double x = 0.0, y = 0.0;  // middle, in grid samples
    double radius = 0.0;      // half the longer side of its box
};

// Whether a sampled colour is the dot's red.
bool IsDotRed(float red, float green, float blue);

// The red patches of the grid no longer than `largestSide` samples on either
// side and filling at least a third of their box, in reading order.
std::vector<TRedDot> FindRedDots(const TSampledPicture& picture, int32_t largestSide);
