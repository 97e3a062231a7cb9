/*
 * Samples a warp at the corners of a polar grid, rates each cell by area and aspect in log2, then
 * boils the cells down to percentiles and shares of the picture. SpokeWarp makes a lookup out of
 * spokes, SpreadCells turns a lookup into cells, and ScoreSpread sums these up through Percentile.
 * No state is kept between the steps.
 */
#include "SpreadScores.h"

#include "engine/ArcLength.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kAngles = 720;
constexpr int kRadii = 100;
// Folded or collapsed cells have no finite aspect; this stands for it.
constexpr double kLargestLog2 = 40.0;

// log2 of the larger over the smaller singular value of the 2 by 2 matrix
// with columns a and b.
double AspectLog2(TVec2 a, TVec2 b)
{
    // The squares of the two singular values add up to sum, and the values multiply to det, so the
    // squares are the roots of a quadratic. For a = (2, 0) and b = (0, 1), sum is 5, det 2 and
    // root 3, giving 2 and 1 and a result of 1.
    const double sum = Dot(a, a) + Dot(b, b);
    const double det = std::abs(Cross(a, b));
    const double root = std::sqrt(std::max(0.0, sum * sum - 4.0 * det * det));
    const double larger = std::sqrt(0.5 * (sum + root));
    const double smaller = det / larger;
    // Written as negated tests so that the NaN from 0 / 0, when both columns are zero, also ends
    // here.
    if (!(larger > 0.0) || !(smaller > larger * std::exp2(-kLargestLog2)))
        return kLargestLog2;
    return std::log2(larger / smaller);
}

}  // namespace

TWarpLookup SpokeWarp(const std::vector<TPolyline>& spokes)
{
    // Holds the spokes by reference: they must outlive the returned lookup, and there must be at
    // least one.
    return [&spokes](double theta, double f, TVec2& point) {
        const size_t count = spokes.size();
        // Rounds to the nearest spoke; the modulo brings angles just below a full turn, and the
        // full turn itself, back to spoke 0.
        const size_t index = size_t(theta / (2.0 * std::numbers::pi) * double(count) + 0.5) % count;
        const TPolyline& spoke = spokes[index];
        TPointF p;
        if (!PointAtLength(spoke, (1.0f - float(f)) * spoke.length, p))
            return false;
        point = {p.x, p.y};
        return true;
    };
}

double Percentile(std::vector<double>& values, double q)
{
    if (values.empty())
        return 0.0;
    const size_t k = std::min(values.size() - 1, size_t(q * double(values.size() - 1) + 0.5));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(k), values.end());
    return values[k];
}

std::vector<TSpreadCell> SpreadCells(const TWarpLookup& warp, double shapeArea)
{
    // Corner points once, each shared by four cells.
    const size_t columns = kRadii + 1;
    // One extra row repeats angle 0 as a full turn, so the last cells find their far corners
    // without wrapping the index.
    std::vector<TVec2> points(size_t(kAngles + 1) * columns);
    std::vector<char> found(points.size());
    for (int i = 0; i <= kAngles; ++i) {
        const double theta = 2.0 * std::numbers::pi * i / kAngles;
        for (int r = 0; r <= kRadii; ++r) {
            const size_t at = size_t(i) * columns + size_t(r);
            found[at] = warp(theta, double(r) / kRadii, points[at]);
        }
    }
    const double expected = shapeArea / std::numbers::pi;  // area per unit of the unit disc
    const double dTheta = 2.0 * std::numbers::pi / kAngles;
    std::vector<TSpreadCell> cells;
    cells.reserve(size_t(kAngles) * kRadii);
    for (int i = 0; i < kAngles; ++i) {
        for (int r = 0; r < kRadii; ++r) {
            const size_t c00 = size_t(i) * columns + size_t(r);
            const size_t c01 = c00 + 1, c10 = c00 + columns, c11 = c10 + 1;
            if (!found[c00] || !found[c01] || !found[c10] || !found[c11])
                continue;
            const double f0 = double(r) / kRadii, f1 = double(r + 1) / kRadii;
            TSpreadCell cell;
            cell.corners[0] = points[c00];
            cell.corners[1] = points[c01];
            cell.corners[2] = points[c11];
            cell.corners[3] = points[c10];
            // The corners go round the cell, as the area needs; next to the centre f0 is 0 and the
            // quadrilateral may shrink to a triangle.
            const TPolygon quad(std::begin(cell.corners), std::end(cell.corners));
            const double disc = 0.5 * dTheta * (f1 * f1 - f0 * f0);
            const double ratio = std::abs(SignedArea(quad)) / disc / expected;
            // The floor keeps a cell of no area finite, at about -39.9.
            cell.areaLog2 = std::log2(std::max(ratio, 1e-12));
            // The warp's derivatives along the disc's radius and across it,
            // per unit of disc length, from the cell's mean edges.
            const TVec2 radial = (points[c01] - points[c00] + points[c11] - points[c10]) * (0.5 / (f1 - f0));
            // The step across is an arc at the cell's middle radius, which is 0.005 even in the
            // innermost cell, so this never divides by zero.
            const TVec2 across =
                (points[c10] - points[c00] + points[c11] - points[c01]) * (0.5 / (dTheta * 0.5 * (f0 + f1)));
            cell.aspectLog2 = AspectLog2(radial, across);
            cell.discShare = disc / std::numbers::pi;
            cells.push_back(cell);
        }
    }
    return cells;
}

TSpreadScores ScoreSpread(const std::vector<TSpreadCell>& cells)
{
    TSpreadScores scores;
    std::vector<double> areas, aspects;
    areas.reserve(cells.size());
    aspects.reserve(cells.size());
    for (const TSpreadCell& cell : cells) {
        areas.push_back(cell.areaLog2);
        aspects.push_back(cell.aspectLog2);
        if (cell.areaLog2 <= -kSpreadFourTimesLog2)
            scores.squeezedShare += cell.discShare;
        if (cell.areaLog2 >= kSpreadFourTimesLog2)
            scores.stretchedShare += cell.discShare;
        if (cell.aspectLog2 >= kSpreadFourTimesLog2)
            scores.sliverShare += cell.discShare;
    }
    // Percentile only reorders the values, so the second call on the same list is still right.
    scores.areaLog2P01 = Percentile(areas, 0.01);
    scores.areaLog2P99 = Percentile(areas, 0.99);
    scores.aspectLog2P99 = Percentile(aspects, 0.99);
    return scores;
}
