// The edge lines of a region, sorted into pieces: each piece is one outer
// edge with the holes directly inside it. A piece that lies inside another
// piece's hole (an island) is a piece of its own.
#pragma once

#include "MaskTracer.h"

#include <vector>

struct TRegionPiece {
    TContour outer;              // clockwise on screen
    std::vector<TContour> holes;  // counter-clockwise on screen
    double area = 0.0;           // inside the outer edge, less the holes
    bool inHole = false;         // an island inside another piece's hole
};

// Pieces of the edge lines of TraceFieldOutlines, the largest area first.
std::vector<TRegionPiece> GroupRegionPieces(std::vector<TContour> contours);

// Even-odd test of a point against a closed line; a point on it falls
// either way.
bool ContourContains(const TContour& contour, TOutlinePoint p);

struct TContourBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    TOutlinePoint middle() const { return {0.5 * (left + right), 0.5 * (top + bottom)}; }
    double longerSide() const { return right - left > bottom - top ? right - left : bottom - top; }
};
TContourBox BoxOf(const TContour& contour);
