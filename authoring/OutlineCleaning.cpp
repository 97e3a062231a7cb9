/*
 * Thins a closed curve in two separate ways: one removes repeated and straight-run points until
 * none are left, the other drops points that stray little from a chord. Both return a new list and
 * treat the last vertex as joined to the first, so indices wrap. Neither checks that the result is
 * still simple or has three points; that is left to the caller.
 */
#include "OutlineCleaning.h"

#include <cstdint>

namespace {

TPolygon MergeRepeatedPoints(const TPolygon& raw)
{
    TPolygon poly;
    for (TVec2 p : raw)
        if (poly.empty() || Distance(p, poly.back()) > kSamePointDistance)
            poly.push_back(p);
    // The front point wins over its repeats at the end, so the start stays put.
    while (poly.size() > 1 && Distance(poly.front(), poly.back()) <= kSamePointDistance)
        poly.pop_back();
    return poly;
}

// Marks the points between `first` and `last` (indices into the doubled
// curve) that Douglas-Peucker keeps.
void MarkKept(const TPolygon& curve, size_t first, size_t last, double tolerance, std::vector<uint8_t>& keep)
{
    const size_t n = curve.size();
    std::vector<std::pair<size_t, size_t>> stack{{first, last}};
    while (!stack.empty()) {
        const auto [a, b] = stack.back();
        stack.pop_back();
        if (b <= a + 1)
            continue;
        double worst = -1.0;
        size_t worstAt = a;
        for (size_t i = a + 1; i < b; ++i) {
            // Index n wraps to point 0, which lets the second run close the curve.
            const double d = DistanceToSegment(curve[i % n], curve[a % n], curve[b % n]);
            if (d > worst) {
                worst = d;
                worstAt = i;
            }
        }
        if (worst > tolerance) {
            keep[worstAt % n] = 1;
            stack.push_back({a, worstAt});
            stack.push_back({worstAt, b});
        }
    }
}

}  // namespace

TPolygon DropRepeatedAndStraightPoints(const TPolygon& raw)
{
    TPolygon poly = MergeRepeatedPoints(raw);
    bool changed = true;
    // Dropping a point turns its neighbours' edges, which may make them straight in turn.
    while (changed && poly.size() >= 3) {
        changed = false;
        TPolygon kept;
        const size_t n = poly.size();
        for (size_t i = 0; i < n; ++i) {
            const TVec2 prev = kept.empty() ? poly[(i + n - 1) % n] : kept.back();
            const TVec2 cur = poly[i];
            const TVec2 next = poly[(i + 1) % n];
            const TVec2 u = cur - prev;
            const TVec2 v = next - cur;
            const double scale = Norm(u) * Norm(v);
            // Relative to the lengths this is the sine of the turn, so size does not matter. For
            // the hair (0,0), (10,0), (5,0) the cross product is 0 and the tip goes.
            if (scale == 0.0 || std::abs(Cross(u, v)) <= 1e-12 * scale) {
                changed = true;
                continue;
            }
            kept.push_back(cur);
        }
        poly = MergeRepeatedPoints(kept);
    }
    return poly;
}

TPolygon SimplifyClosedCurve(const TPolygon& curve, double tolerance)
{
    const size_t n = curve.size();
    if (n < 4)
        return curve;
    // Two fixed points split the loop into open runs; a single run from 0 to n would have a chord
    // of no length.
    size_t far = 0;
    double farthest = -1.0;
    for (size_t i = 1; i < n; ++i) {
        const double d = Distance(curve[0], curve[i]);
        if (d > farthest) {
            farthest = d;
            far = i;
        }
    }
    std::vector<uint8_t> keep(n, 0);
    keep[0] = keep[far] = 1;
    MarkKept(curve, 0, far, tolerance, keep);
    MarkKept(curve, far, n, tolerance, keep);
    TPolygon out;
    for (size_t i = 0; i < n; ++i)
        if (keep[i])
            out.push_back(curve[i]);
    return out;
}
