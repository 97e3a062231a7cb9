#include "CentreChoice.h"

#include "OutlinePreparation.h"
#include "PolygonLocator.h"

#include <algorithm>
#include <numbers>
#include <queue>

namespace {

struct TCell {
    TVec2 centre;
    double half = 0.0;   // half the cell's side
    double depth = 0.0;  // signed distance of the centre from the outline, inside positive
    double Bound() const { return depth + half * std::numbers::sqrt2; }
    bool operator<(const TCell& other) const { return Bound() < other.Bound(); }
};

}  // namespace

TVec2 DeepestPoint(const TPolygon& outline, double precision)
{
    const TPolygonLocator locator(outline);
    auto cellAt = [&](TVec2 p, double half) {
        const double d = locator.DistanceToBoundary(p);
        return TCell{p, half, locator.Inside(p) ? d : -d};
    };
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (TVec2 p : outline) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // Cells are split while one may hold a point deeper than the best found.
    const double side = std::max(maxX - minX, maxY - minY) / 16.0;
    std::priority_queue<TCell> cells;
    for (double y = minY; y < maxY; y += side)
        for (double x = minX; x < maxX; x += side)
            cells.push(cellAt({x + 0.5 * side, y + 0.5 * side}, 0.5 * side));
    TCell best = cellAt({0.5 * (minX + maxX), 0.5 * (minY + maxY)}, 0.0);
    while (!cells.empty()) {
        const TCell cell = cells.top();
        cells.pop();
        if (cell.depth > best.depth)
            best = cell;
        if (cell.Bound() - best.depth <= precision)
            continue;
        const double h = 0.5 * cell.half;
        for (TVec2 offset : {TVec2{-h, -h}, TVec2{h, -h}, TVec2{-h, h}, TVec2{h, h}})
            cells.push(cellAt(cell.centre + offset, h));
    }
    return best.centre;
}

TStatus ChooseCentre(const TPolygon& outline, TVec2& centre)
{
    if (outline.size() < 3 || std::abs(SignedArea(outline)) < 1.0)
        return TStatus::Failure("outline encloses no area");
    centre = DeepestPoint(outline, 0.05);
    if (DistanceToPolygon(outline, centre) < kMinCentreClearance)
        return TStatus::Failure("outline is too thin everywhere to hold a centre");
    return TStatus::Success();
}
