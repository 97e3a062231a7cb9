// Fast inside tests against one fixed closed polygon: edges are bucketed
// by horizontal bands so a test looks only at the edges of its band.
#pragma once

#include "PlaneGeometry.h"

#include <vector>

class TPolygonLocator {
public:
    explicit TPolygonLocator(const TPolygon& poly);

    // Even-odd rule, as PointInPolygon.
    bool Inside(TVec2 p) const;

    // Inside, or within `tolerance` of the boundary.
    bool InsideOrNear(TVec2 p, double tolerance) const;

    // Distance from p to the nearest edge.
    double DistanceToBoundary(TVec2 p) const;

private:
    int bandOf(double y) const;

    TPolygon poly_;
    double minY_ = 0.0;
    double bandHeight_ = 1.0;
    int bands_ = 1;
    std::vector<std::vector<int>> bandEdges_;
};
