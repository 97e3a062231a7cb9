#include "SimplifyOutline.h"

#include <cmath>

namespace {

constexpr double kMinimumDoubleArea = 3.0;

// Twice the signed area of the triangle prev, p, next.
double DoubleArea(const TOutlinePoint& prev, const TOutlinePoint& p, const TOutlinePoint& next)
{
    return (prev.x - p.x) * (next.y - p.y) - (prev.y - p.y) * (next.x - p.x);
}

}  // namespace

std::vector<TOutlinePoint> SimplifyOutline(const std::vector<TOutlinePoint>& raw)
{
    std::vector<TOutlinePoint> points = raw;
    // Every point before index i has been tested and kept ("settled"), so the
    // restart after a removal, which skips settled points, resumes at i.
    size_t i = 0;
    while (points.size() > 3 && i < points.size()) {
        const TOutlinePoint& prev = points[i == 0 ? points.size() - 1 : i - 1];
        const TOutlinePoint& next = points[i + 1 == points.size() ? 0 : i + 1];
        if (std::fabs(DoubleArea(prev, points[i], next)) < kMinimumDoubleArea)
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    return points;
}
