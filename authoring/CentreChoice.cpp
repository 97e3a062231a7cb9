#include "CentreChoice.h"

#include "OutlinePreparation.h"
#include "PolygonLocator.h"
#include "imaging/Translate.h"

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

// A centre that reaches every part of the outline within this (design
// units, along the inside) leaves the engine's samples along every spoke
// well under a pixel apart at any picture size: the samples of a spoke are
// its length over the picture's side apart, and spokes bend, so they run
// longer than the shortest way.
constexpr double kComfortableReach = 420.0;

// A centre in a thin part would have to squeeze the whole picture through
// it: only points at least this fraction as deep as the deepest are taken.
constexpr double kThinPart = 0.25;

// Where no point reaches comfortably, points whose reach is this much more
// than the shortest are taken too: the shortest ways round a zigzag (W, M,
// w) hug its inward corners, so the points of the very shortest reach sit
// beside a corner that every spoke then has to turn round. The stricter
// slack gives the second choice: some outlines do better with it.
constexpr double kReachSlacks[] = {1.1, 1.01};

// Choices closer than this (design units) count as one.
constexpr double kSameChoice = 4.0;

// The same for straight spokes, which run no longer than the way: their
// samples stay under a pixel apart up to 600 units.
constexpr double kComfortableStraightReach = 540.0;

struct TBox {
    double minX, minY, maxX, maxY;
};

TBox BoxOf(const TPolygon& outline)
{
    TBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (TVec2 p : outline)
        box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x), std::max(box.maxY, p.y)};
    return box;
}

// The inside of an outline as a grid of square cells, with distances along
// the inside between them.
class TInsideGrid {
public:
    TInsideGrid(const TPolygon& outline, const TPolygonLocator& locator)
    {
        const auto [minX, minY, maxX, maxY] = BoxOf(outline);
        x0_ = minX;
        y0_ = minY;
        constexpr int kCellsAcross = 128;
        side_ = std::max({maxX - x0_, maxY - y0_, 1e-6}) / kCellsAcross;
        wide_ = int((maxX - x0_) / side_) + 1;
        high_ = int((maxY - y0_) / side_) + 1;
        inside_.resize(size_t(wide_) * size_t(high_));
        for (int y = 0; y < high_; ++y)
            for (int x = 0; x < wide_; ++x)
                inside_[Index(x, y)] = locator.Inside(Centre(x, y));
    }

    size_t Count() const { return inside_.size(); }
    bool Inside(size_t i) const { return inside_[i]; }
    TVec2 Centre(size_t i) const { return Centre(int(i % size_t(wide_)), int(i / size_t(wide_))); }

    size_t Nearest(TVec2 p) const
    {
        const int x = std::clamp(int((p.x - x0_) / side_), 0, wide_ - 1);
        const int y = std::clamp(int((p.y - y0_) / side_), 0, high_ - 1);
        return Index(x, y);
    }

    // Distances along the inside from cell `from` to every cell (infinite
    // for cells outside or cut off), over steps to the eight neighbours.
    std::vector<double> DistancesFrom(size_t from) const
    {
        std::vector<double> dist(inside_.size(), INFINITY);
        using TEntry = std::pair<double, size_t>;
        std::priority_queue<TEntry, std::vector<TEntry>, std::greater<>> queue;
        dist[from] = 0.0;
        queue.push({0.0, from});
        const double diagonal = side_ * std::numbers::sqrt2;
        while (!queue.empty()) {
            const auto [d, i] = queue.top();
            queue.pop();
            if (d > dist[i])
                continue;
            const int x = int(i % size_t(wide_)), y = int(i / size_t(wide_));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= wide_ || ny >= high_)
                        continue;
                    const size_t n = Index(nx, ny);
                    const double next = d + (dx != 0 && dy != 0 ? diagonal : side_);
                    if (inside_[n] && next < dist[n]) {
                        dist[n] = next;
                        queue.push({next, n});
                    }
                }
        }
        return dist;
    }

private:
    size_t Index(int x, int y) const { return size_t(y) * size_t(wide_) + size_t(x); }
    TVec2 Centre(int x, int y) const { return {x0_ + (x + 0.5) * side_, y0_ + (y + 0.5) * side_}; }

    double x0_ = 0.0, y0_ = 0.0, side_ = 1.0;
    int wide_ = 0, high_ = 0;
    std::vector<uint8_t> inside_;
};

size_t Farthest(const std::vector<double>& dist)
{
    size_t best = 0;
    for (size_t i = 0; i < dist.size(); ++i)
        if (std::isfinite(dist[i]) && (!std::isfinite(dist[best]) || dist[i] > dist[best]))
            best = i;
    return best;
}

// The point of the outline's box where `depth` (1-Lipschitz, positive
// inside the region wanted) is largest, to within `precision`: cells are
// split while one may hold a deeper point than the best found.
template <typename TDepth>
TVec2 DeepestPointBy(const TPolygon& outline, TDepth depth, double precision)
{
    const auto [minX, minY, maxX, maxY] = BoxOf(outline);
    const double side = std::max(maxX - minX, maxY - minY) / 16.0;
    std::priority_queue<TCell> cells;
    for (double y = minY; y < maxY; y += side)
        for (double x = minX; x < maxX; x += side) {
            const TVec2 p{x + 0.5 * side, y + 0.5 * side};
            cells.push({p, 0.5 * side, depth(p)});
        }
    const TVec2 middle{0.5 * (minX + maxX), 0.5 * (minY + maxY)};
    TCell best{middle, 0.0, depth(middle)};
    while (!cells.empty()) {
        const TCell cell = cells.top();
        cells.pop();
        if (cell.depth > best.depth)
            best = cell;
        if (cell.Bound() - best.depth <= precision)
            continue;
        const double h = 0.5 * cell.half;
        for (TVec2 offset : {TVec2{-h, -h}, TVec2{h, -h}, TVec2{-h, h}, TVec2{h, h}}) {
            const TVec2 p = cell.centre + offset;
            cells.push({p, h, depth(p)});
        }
    }
    return best.centre;
}

double SignedDepth(const TPolygonLocator& locator, TVec2 p)
{
    const double d = locator.DistanceToBoundary(p);
    return locator.Inside(p) ? d : -d;
}

// The points the whole outline is seen from (every edge faces them): the
// outline's box cut by the inner side of every edge. Empty when there are
// none.
TPolygon Kernel(const TPolygon& outline)
{
    const double orientation = SignedArea(outline) < 0.0 ? -1.0 : 1.0;
    const auto [minX, minY, maxX, maxY] = BoxOf(outline);
    TPolygon kernel{{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
    const size_t n = outline.size();
    for (size_t i = 0; i < n && !kernel.empty(); ++i) {
        const TVec2 a = outline[i], b = outline[(i + 1) % n];
        auto side = [&](TVec2 p) { return orientation * Cross(b - a, p - a); };
        TPolygon cut;
        for (size_t k = 0; k < kernel.size(); ++k) {
            const TVec2 p = kernel[k], q = kernel[(k + 1) % kernel.size()];
            const double sp = side(p), sq = side(q);
            if (sp >= 0.0)
                cut.push_back(p);
            if ((sp >= 0.0) != (sq >= 0.0))
                cut.push_back(p + (q - p) * (sp / (sp - sq)));
        }
        kernel.swap(cut);
    }
    return kernel;
}

double FarthestDistance(const TPolygon& outline, TVec2 p)
{
    double farthest = 0.0;
    for (TVec2 q : outline)
        farthest = std::max(farthest, Distance(p, q));
    return farthest;
}

// The deepest points among those whose reach along the inside is short
// enough, one for each slack of kReachSlacks, and the shortest reach.
std::vector<TVec2> CentresOfShortestReach(const TPolygon& outline, const TPolygonLocator& locator, TVec2 deepest,
                                          double& reachOut)
{
    // The two ends of the longest way along the inside, found from the
    // deepest point and then from the far end: a point's reach is about the
    // longer of its ways to them.
    const TInsideGrid grid(outline, locator);
    const size_t start = grid.Nearest(deepest);
    if (!grid.Inside(start))
        return {deepest};
    const size_t a = Farthest(grid.DistancesFrom(start));
    const std::vector<double> fromA = grid.DistancesFrom(a);
    const std::vector<double> fromB = grid.DistancesFrom(Farthest(fromA));
    const double deepestDepth = locator.DistanceToBoundary(deepest);
    std::vector<double> depth(grid.Count(), -1.0);
    std::vector<double> reach(grid.Count(), INFINITY);
    double shortest = INFINITY;
    for (size_t i = 0; i < grid.Count(); ++i) {
        if (!std::isfinite(fromA[i]) || !std::isfinite(fromB[i]))
            continue;
        depth[i] = locator.DistanceToBoundary(grid.Centre(i));
        if (depth[i] < kThinPart * deepestDepth)
            continue;
        reach[i] = std::max(fromA[i], fromB[i]);
        shortest = std::min(shortest, reach[i]);
    }
    reachOut = shortest;
    if (!std::isfinite(shortest))
        return {deepest};
    // Of the points whose reach is short enough, the deepest: straighter,
    // evener spokes.
    std::vector<TVec2> centres;
    for (double slack : kReachSlacks) {
        const double allowed = std::max(kComfortableReach, slack * shortest);
        TVec2 best = deepest;
        double bestDepth = -1.0;
        for (size_t i = 0; i < grid.Count(); ++i) {
            if (reach[i] <= allowed && depth[i] > bestDepth) {
                bestDepth = depth[i];
                best = grid.Centre(i);
            }
        }
        if (std::none_of(centres.begin(), centres.end(), [&](TVec2 c) { return Distance(c, best) < kSameChoice; }))
            centres.push_back(best);
    }
    return centres;
}

}  // namespace

TVec2 DeepestPoint(const TPolygon& outline, double precision)
{
    const TPolygonLocator locator(outline);
    return DeepestPointBy(outline, [&](TVec2 p) { return SignedDepth(locator, p); }, precision);
}

TStatus ChooseCentres(const TPolygon& outline, std::vector<TVec2>& centres)
{
    centres.clear();
    if (outline.size() < 3 || std::abs(SignedArea(outline)) < 1.0)
        return TStatus::Failure(Tr("the outline encloses no area"));
    const TPolygonLocator locator(outline);
    const TVec2 deepest = DeepestPointBy(outline, [&](TVec2 p) { return SignedDepth(locator, p); }, 0.05);
    double reach = INFINITY;
    centres = CentresOfShortestReach(outline, locator, deepest, reach);
    // Seen whole from a point deep inside the points it is seen from, the
    // outline takes straight spokes: the evenest warp, when they are short.
    const TPolygon kernel = Kernel(outline);
    if (kernel.size() >= 3) {
        const TPolygonLocator kernelLocator(kernel);
        const TVec2 seen = DeepestPointBy(
            outline, [&](TVec2 p) { return std::min(SignedDepth(locator, p), SignedDepth(kernelLocator, p)); }, 0.05);
        const double farthest = FarthestDistance(outline, seen);
        if (SignedDepth(kernelLocator, seen) > 0.0 && SignedDepth(locator, seen) >= kThinPart * SignedDepth(locator, deepest) &&
            farthest <= std::max(kComfortableStraightReach, 1.05 * reach))
            centres = {seen};
    }
    std::erase_if(centres, [&](TVec2 c) { return DistanceToPolygon(outline, c) < kMinCentreClearance; });
    if (centres.empty())
        return TStatus::Failure(Tr("the outline is too thin everywhere to hold a centre: draw it wider"));
    return TStatus::Success();
}

TStatus ChooseCentre(const TPolygon& outline, TVec2& centre)
{
    std::vector<TVec2> centres;
    const TStatus chosen = ChooseCentres(outline, centres);
    if (chosen)
        centre = centres.front();
    return chosen;
}
