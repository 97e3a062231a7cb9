/*
 * Turns a polyline into a table of running lengths and looks up points in it. MeasurePolyline must
 * run first, and again after a coordinate changes, because PointAtLength relies on cumLength never
 * falling from one segment to the next.
 */
#include "ArcLength.h"

#include <cmath>
#include <cstddef>

int MeasurePolyline(TPolyline& polyline, float& total)
{
    float running = 0.0f;
    for (TSegment& seg : polyline.segments) {
        const float dx = seg.x0 - seg.x1;
        const float dy = seg.y0 - seg.y1;
        const float squared = dx * dx + dy * dy;
        seg.length = static_cast<float>(std::sqrt(static_cast<double>(squared)));
        running = running + seg.length;
        seg.cumLength = running;
    }
    polyline.length = running;
    total = running;
    return 1;
}

int PointAtLength(const TPolyline& polyline, float s, TPointF& point)
{
    const TSegment* segs = polyline.segments.data();
    ptrdiff_t lo = 0;
    ptrdiff_t hi = static_cast<ptrdiff_t>(polyline.segments.size()) - 1;
    while (lo <= hi) {
        const ptrdiff_t mid = (lo + hi) / 2;
        const TSegment& seg = segs[mid];
        const float prev = mid == 0 ? 0.0f : segs[mid - 1].cumLength;
        const float cur = seg.cumLength;
        // Zero-length segments are answered here, before the division by the segment's length
        // below.
        if (std::fabs(double(prev) - double(cur)) < 1e-7 && std::fabs(double(prev) - double(s)) < 1e-7) {
            point = {seg.x0, seg.y0};
            return 1;
        }
        if (prev <= s && s <= cur) {
            // With lengths 3 and 5, s = 5 falls in the second segment: (5 - 3) / 5 = 0.4 of the
            // way along it.
            const float f = (s - prev) / seg.length;
            point = {seg.x0 + (seg.x1 - seg.x0) * f, seg.y0 + (seg.y1 - seg.y0) * f};
            return 1;
        }
        // For a NaN every comparison is false, so lo climbs past hi and the search ends with 0.
        if (prev > s)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return 0;
}
