/*
 * Keeps the running edge length of a closed polygon and turns a fraction into a point by finding
 * the edge that holds that length and interpolating along it. The comparison and the resampling
 * ask for rising fractions, so they pass an edge cursor. The polygon is held by reference and must
 * outlive the lookup unchanged.
 */
#include "FractionLookup.h"

#include <algorithm>

TFractionLookup::TFractionLookup(const TPolygon& poly) : poly_(poly)
{
    double run = 0.0;
    cumulative_.reserve(poly.size());
    for (size_t i = 0; i < poly.size(); ++i) {
        run += Distance(poly[i], poly[(i + 1) % poly.size()]);
        cumulative_.push_back(run);
    }
}

TVec2 TFractionLookup::At(double f) const
{
    if (poly_.empty())
        return {};
    const double s = std::clamp(f, 0.0, 1.0) * Length();
    return OnEdge(size_t(std::lower_bound(cumulative_.begin(), cumulative_.end(), s) - cumulative_.begin()), s);
}

TVec2 TFractionLookup::At(double f, size_t& edge) const
{
    if (poly_.empty())
        return {};
    const double s = std::clamp(f, 0.0, 1.0) * Length();
    // The first edge ending at or after s, as the search above finds it.
    edge = std::min(edge, cumulative_.size());
    // A length at or before this edge's start means the cursor is too far along, so search again:
    // a fraction out of order costs time but gives the same point.
    if (edge > 0 && cumulative_[edge - 1] >= s)
        edge = size_t(std::lower_bound(cumulative_.begin(), cumulative_.end(), s) - cumulative_.begin());
    while (edge < cumulative_.size() && cumulative_[edge] < s)
        ++edge;
    return OnEdge(edge, s);
}

TVec2 TFractionLookup::OnEdge(size_t i, double s) const
{
    if (i >= poly_.size())
        return poly_[0];
    const double end = cumulative_[i];
    const double start = i == 0 ? 0.0 : cumulative_[i - 1];
    const TVec2 a = poly_[i];
    const TVec2 b = poly_[(i + 1) % poly_.size()];
    const double len = end - start;
    // On a square of side 10, fraction 0.375 gives s = 15, on edge 1 from 10 to 20, so the point
    // is halfway along it. A zero-length edge gives its start instead of dividing by zero.
    return len > 0.0 ? a + (b - a) * ((s - start) / len) : a;
}

double MaxFractionDisplacement(const TPolygon& a, const TPolygon& b, int samples, TVec2* worstOnA)
{
    const TFractionLookup la(a);
    const TFractionLookup lb(b);
    double worst = 0.0;
    size_t ea = 0, eb = 0;
    for (int i = 0; i < samples; ++i) {
        const double f = double(i) / samples;
        const TVec2 pa = la.At(f, ea);
        const double d = Distance(pa, lb.At(f, eb));
        if (d > worst) {
            worst = d;
            if (worstOnA)
                *worstOnA = pa;
        }
    }
    return worst;
}

TPolygon ResampleByFraction(const TPolygon& poly, int count)
{
    const TFractionLookup arc(poly);
    TPolygon out;
    out.reserve(size_t(count));
    size_t edge = 0;
    for (int i = 0; i < count; ++i)
        out.push_back(arc.At(double(i) / count, edge));
    return out;
}
