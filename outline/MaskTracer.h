// Follows the edges of a region exactly: marching squares over a field,
// whose region is every sample at or above a level (the opaque part of an
// alpha plane, the dark part of a cleaned scan, the inside of a stroke's
// middle). Crossings are placed by linear interpolation between samples, so
// an anti-aliased edge comes out to a fraction of a pixel.
//
// Beyond the grid the field counts as below the level, so every edge line is
// closed. Each line keeps the region on its right (y down): an outer edge
// runs clockwise on screen and has a positive ContourArea, the edge of a hole
// runs the other way and has a negative one. Where two diagonal samples are
// in and the other two out, the middle of the cell decides whether the two
// in-samples join.
#pragma once

#include "Grid.h"
#include "OutlinePoint.h"

#include <vector>

using TContour = std::vector<TOutlinePoint>;

std::vector<TContour> TraceFieldOutlines(const TField& field, float level);

// Shoelace area in the (x right, y down) plane: positive for a line that
// runs clockwise on screen.
double ContourArea(const TContour& contour);
