/*
 * Turns the assist polylines into spokes. BuildSpokes measures the polylines first, because
 * sampling looks points up by fraction of their length, then has CountSpokes run the loop over t
 * without building anything. Only an accepted count leads to the reservation and to the real loop,
 * where one working spoke is refilled, measured and copied into the set for each t.
 */
#include "Spokes.h"

#include <cmath>
#include <string>

#include "ArcLength.h"

namespace {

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

std::string Mebibytes(uint64_t bytes)
{
    // Rounded up: one byte more than 256 MiB reads as 257 MiB.
    return std::to_string((bytes + (uint64_t(1) << 20) - 1) >> 20) + " MiB";
}

}  // namespace

uint64_t SpokeBytes(size_t assistCount)
{
    return sizeof(TPolyline) + uint64_t(assistCount) * sizeof(TSegment);
}

uint64_t CountSpokes(float l0, uint64_t limit)
{
    // For l0 = 2 the step is 0.25: the loop counts t = 0, 0.25, 0.5, 0.75 and 1, and the closing
    // spoke makes 6. A zero l0 gives an infinite step, so the loop ends after one spoke and the
    // count is 2.
    const float step = 0.5f / l0;
    uint64_t count = 0;
    float t = 0.0f;
    do {
        if (++count >= limit)  // the spoke at t = 1 is still to come
            return 0;
        const float next = t + step;
        // The second test lets a NaN through, since that ends the loop by itself.
        if (!(next > t) && next <= 1.0f)
            return 0;  // t stays put: the loop would append for ever
        t = next;
    } while (t <= 1.0f);
    return count + 1;
}

TStatus BuildSpokes(std::vector<TPolyline>& assist, std::vector<TPolyline>& spokes)
{
    const size_t n = assist.size();
    if (n == 0)
        return TStatus::Success();
    for (TPolyline& polyline : assist) {
        float length = 0.0f;
        MeasurePolyline(polyline, length);
    }
    spokes.clear();
    const float l0 = assist[0].length;
    const uint64_t perSpoke = SpokeBytes(n);
    const uint64_t count = CountSpokes(l0, kMaxSpokeSetBytes / perSpoke + 1);
    if (count == 0) {
        spokes.shrink_to_fit();
        // A closed estimate, as the count stopped early; an infinite l0 must not reach the integer
        // conversion.
        const double wanted = 2.0 * double(l0) + 2.0;
        return TStatus::Failure(TFault::kTooLarge, "the shape's first assist polyline is too long for this picture: its spokes would take " +
                                 (std::isfinite(wanted) && wanted < 1e15 ? "about " + Mebibytes(uint64_t(wanted) * perSpoke)
                                                                           : std::string("unbounded memory")) +
                                 ", more than the " + Mebibytes(kMaxSpokeSetBytes) + " allowed");
    }

    spokes.reserve(size_t(count));
    // Must stay the same arithmetic as in CountSpokes, or the reserved count no longer matches the
    // spokes appended.
    const float step = 0.5f / l0;
    TPolyline working;
    working.segments.assign(n, TSegment{});
    float t = 0.0f;
    do {
        AppendSpoke(t, t * l0, assist, working, spokes);
        t = t + step;
    } while (t <= 1.0f);
    AppendSpoke(1.0f, l0, assist, working, spokes);
    return TStatus::Success();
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
