#include "PolygonLocator.h"

#include <algorithm>

TPolygonLocator::TPolygonLocator(const TPolygon& poly) : poly_(poly)
{
    if (poly_.empty())
        return;
    double minY = INFINITY, maxY = -INFINITY;
    for (TVec2 p : poly_) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    minY_ = minY;
    bands_ = std::clamp(int(poly_.size() / 2), 1, 4096);
    bandHeight_ = std::max((maxY - minY) / bands_, 1e-12);
    bandEdges_.assign(size_t(bands_), {});
    for (size_t i = 0; i < poly_.size(); ++i) {
        const TVec2 a = poly_[i];
        const TVec2 b = poly_[(i + 1) % poly_.size()];
        for (int band = bandOf(std::min(a.y, b.y)); band <= bandOf(std::max(a.y, b.y)); ++band)
            bandEdges_[size_t(band)].push_back(int(i));
    }
}

int TPolygonLocator::bandOf(double y) const
{
    return std::clamp(int(std::floor((y - minY_) / bandHeight_)), 0, bands_ - 1);
}

bool TPolygonLocator::Inside(TVec2 p) const
{
    if (poly_.empty())
        return false;
    bool inside = false;
    for (int i : bandEdges_[size_t(bandOf(p.y))]) {
        const TVec2 a = poly_[size_t(i)];
        const TVec2 b = poly_[(size_t(i) + 1) % poly_.size()];
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x)
                inside = !inside;
        }
    }
    return inside;
}

bool TPolygonLocator::InsideOrNear(TVec2 p, double tolerance) const
{
    return Inside(p) || DistanceToPolygon(poly_, p) <= tolerance;
}
