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
    if (Inside(p))
        return true;
    // Only edges reaching within `tolerance` of p's height can be that near.
    const double limit2 = tolerance * tolerance;
    for (int band = bandOf(p.y - tolerance); band <= bandOf(p.y + tolerance); ++band) {
        for (int i : bandEdges_[size_t(band)]) {
            const TVec2 a = poly_[size_t(i)];
            const TVec2 ab = poly_[(size_t(i) + 1) % poly_.size()] - a;
            const double len2 = Dot(ab, ab);
            const double f = len2 > 0.0 ? std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
            const TVec2 d = p - (a + ab * f);
            if (Dot(d, d) <= limit2)
                return true;
        }
    }
    return false;
}

double TPolygonLocator::DistanceToBoundary(TVec2 p) const
{
    if (poly_.empty())
        return INFINITY;
    // Bands in order of their height distance from p; none farther than the
    // best edge found so far can hold a nearer edge.
    const int home = bandOf(p.y);
    double best2 = INFINITY;
    for (int step = 0; step < 2 * bands_; ++step) {
        const int band = step % 2 == 0 ? home + step / 2 : home - (step + 1) / 2;
        if (band < 0 || band >= bands_)
            continue;
        const double top = minY_ + band * bandHeight_;
        const double gap = std::max({0.0, top - p.y, p.y - (top + bandHeight_)});
        if (gap * gap >= best2)
            continue;
        for (int i : bandEdges_[size_t(band)]) {
            const TVec2 a = poly_[size_t(i)];
            const TVec2 ab = poly_[(size_t(i) + 1) % poly_.size()] - a;
            const double len2 = Dot(ab, ab);
            const double f = len2 > 0.0 ? std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
            const TVec2 d = p - (a + ab * f);
            best2 = std::min(best2, Dot(d, d));
        }
    }
    return std::sqrt(best2);
}
