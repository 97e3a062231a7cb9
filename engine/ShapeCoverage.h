// The output pixels a shape covers, for the mapping's two finishing steps:
// pixels inside the outline that no sample reached are filled from their
// neighbours, and pixels in the shape's holes are given the background.
//
// A pixel belongs to a ring when its centre lies inside it (left edges in,
// right edges out). Design space (600 by 600) is laid onto the output as
// the mapping lays it: x times width / 600, y times height / 600, y down.
#pragma once

#include <cstdint>

#include "PixelMask.h"
#include "shapefiles/Polyline.h"

struct TShapeCoverage {
    TPixelMask inside;  // inside the outline and outside every hole
    TPixelMask holes;   // inside a hole; empty when the shape has none
};

// False, with nothing to go by, for an outline of fewer than 3 points or a
// shape too tangled to rasterise at this size (its outline and holes cross
// the pixel rows far more often than any real shape's). Throws
// std::bad_alloc when memory runs out.
bool BuildShapeCoverage(const TShapeEntry& shape, int32_t width, int32_t height, TShapeCoverage& coverage);
