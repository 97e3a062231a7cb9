#include "Spokes.h"

#include <cmath>

#include "ArcLength.h"

namespace {

// About 2 L0 + 2 spokes are built; not-a-number L0 gives exactly two.
bool SpokeSetFits(float firstLength, size_t assistCount)
{
    const double spokes = std::isnan(firstLength) ? 2.0 : 2.0 * double(firstLength) + 3.0;
    return spokes * double(assistCount) <= double(kMaxSpokeSegments);
}

void AppendSpoke(float t, float distance, const std::vector<TPolyline>& assist, TPolyline& working,
                 std::vector<TPolyline>& spokes)
{
    SampleSpoke(t, assist, working);
    float length = 0.0f;
    MeasurePolyline(working, length);
    working.param = t;
    working.distance = distance;
    spokes.push_back(working);
}

}  // namespace

bool BuildSpokes(std::vector<TPolyline>& assist, std::vector<TPolyline>& spokes)
{
    const size_t n = assist.size();
    if (n == 0)
        return true;
    for (TPolyline& polyline : assist) {
        float length = 0.0f;
        MeasurePolyline(polyline, length);
    }
    spokes.clear();
    const float l0 = assist[0].length;
    if (!SpokeSetFits(l0, n))
        return false;

    const float step = 0.5f / l0;
    TPolyline working;
    working.segments.assign(n, TSegment{});
    float t = 0.0f;
    do {
        AppendSpoke(t, t * l0, assist, working, spokes);
        t = t + step;
    } while (t <= 1.0f);
    AppendSpoke(1.0f, l0, assist, working, spokes);
    return true;
}

void SampleSpoke(float t, const std::vector<TPolyline>& assist, TPolyline& spoke)
{
    const size_t n = assist.size();
    if (n == 0)
        return;
    if (spoke.segments.size() < n)
        spoke.segments.resize(n);
    TPointF v{0.0f, 0.0f};
    PointAtLength(assist[0], assist[0].length * t, v);
    for (size_t k = 1; k < n; ++k) {
        TPointF c = v;
        PointAtLength(assist[k], assist[k].length * t, c);
        TSegment& seg = spoke.segments[k - 1];
        seg.x0 = v.x;
        seg.y0 = v.y;
        seg.x1 = c.x;
        seg.y1 = c.y;
        v = c;
    }
}
