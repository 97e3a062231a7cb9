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
    const size_t i = size_t(std::lower_bound(cumulative_.begin(), cumulative_.end(), s) - cumulative_.begin());
    if (i >= poly_.size())
        return poly_[0];
    const double end = cumulative_[i];
    const double start = i == 0 ? 0.0 : cumulative_[i - 1];
    const TVec2 a = poly_[i];
    const TVec2 b = poly_[(i + 1) % poly_.size()];
    const double len = end - start;
    return len > 0.0 ? a + (b - a) * ((s - start) / len) : a;
}

double MaxFractionDisplacement(const TPolygon& a, const TPolygon& b, int samples)
{
    const TFractionLookup la(a);
    const TFractionLookup lb(b);
    double worst = 0.0;
    for (int i = 0; i < samples; ++i) {
        const double f = double(i) / samples;
        worst = std::max(worst, Distance(la.At(f), lb.At(f)));
    }
    return worst;
}

TPolygon ResampleByFraction(const TPolygon& poly, int count)
{
    const TFractionLookup arc(poly);
    TPolygon out;
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        out.push_back(arc.At(double(i) / count));
    return out;
}
