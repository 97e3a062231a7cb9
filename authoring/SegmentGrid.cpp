/*
 * Tests one closed polygon against itself, or two against each other, by comparing just the edges
 * that fall in the same grid cell. Each public function builds a temporary grid, which files every
 * edge under the cells its box covers, then runs an exact segment test on the pairs the grid
 * offers. A shared cell only nominates a pair; the test passed in decides, and the first hit ends
 * the search.
 */
#include "SegmentGrid.h"

#include <algorithm>
#include <cstdint>

namespace {

struct TEdgeRef {
    int curve;  // 0 or 1
    int index;  // edge from vertex index to index + 1 (closing)
};

// Buckets edges by the grid cells their bounding boxes cover.
class TEdgeGrid {
public:
    // Edges are bucketed by their boxes grown by `margin`, so edges closer
    // than it share a cell.
    TEdgeGrid(const TPolygon* curves[2], int curveCount, double margin = 0.0)
        : curves_(curves), curveCount_(curveCount), margin_(margin)
    {
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        size_t edges = 0;
        double totalLength = 0.0;
        for (int c = 0; c < curveCount_; ++c) {
            const TPolygon& poly = *curves_[c];
            edges += poly.size();
            for (TVec2 p : poly) {
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x);
                maxY = std::max(maxY, p.y);
            }
            totalLength += Perimeter(poly);
        }
        minX_ = minX;
        minY_ = minY;
        // The 1e-9 floor keeps the cell size above zero when all points coincide, since cellIndex
        // divides by it.
        const double span = std::max({maxX - minX, maxY - minY, 1e-9});
        // About two edges per cell along a curve, but never more than 1024 cells a side.
        cell_ = std::max(2.0 * totalLength / double(std::max<size_t>(edges, 1)), span / 1024.0);
        // The extra cell holds points on the far border: 400 unit edges around a 100 by 100 square
        // give cells of 2, and x = 100 falls in column 50, the 51st.
        cols_ = int(std::min(1024.0, std::floor((maxX - minX) / cell_))) + 1;
        rows_ = int(std::min(1024.0, std::floor((maxY - minY) / cell_))) + 1;
        cells_.assign(size_t(cols_) * size_t(rows_), {});
        for (int c = 0; c < curveCount_; ++c)
            for (int i = 0; i < int(curves_[c]->size()); ++i)
                insert({c, i});
    }

    // Calls visit(a, b) for every pair of edges sharing a cell (pairs may repeat).
    template <typename F>
    bool anyPair(F visit) const
    {
        // Touching edges have a point in common, and both are filed under its cell, so no contact
        // is missed.
        for (const std::vector<TEdgeRef>& bucket : cells_)
            for (size_t i = 0; i < bucket.size(); ++i)
                for (size_t j = i + 1; j < bucket.size(); ++j)
                    if (visit(bucket[i], bucket[j]))
                        return true;
        return false;
    }

    TVec2 start(TEdgeRef e) const { return (*curves_[e.curve])[size_t(e.index)]; }
    TVec2 end(TEdgeRef e) const
    {
        const TPolygon& poly = *curves_[e.curve];
        return poly[(size_t(e.index) + 1) % poly.size()];
    }

private:
    // Boxes grown by the margin can reach past the grid; clamping files them in the border cells,
    // keeping order, so overlapping boxes still share a cell.
    int cellIndex(double v, double origin, int count) const
    {
        return std::clamp(int(std::floor((v - origin) / cell_)), 0, count - 1);
    }

    void insert(TEdgeRef e)
    {
        const TVec2 a = start(e);
        const TVec2 b = end(e);
        const int c0 = cellIndex(std::min(a.x, b.x) - margin_, minX_, cols_);
        const int c1 = cellIndex(std::max(a.x, b.x) + margin_, minX_, cols_);
        const int r0 = cellIndex(std::min(a.y, b.y) - margin_, minY_, rows_);
        const int r1 = cellIndex(std::max(a.y, b.y) + margin_, minY_, rows_);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                cells_[size_t(r) * size_t(cols_) + size_t(c)].push_back(e);
    }

    // Borrowed from the caller: the pointer array and its polygons must outlive the grid.
    const TPolygon** curves_;
    int curveCount_;
    double margin_;
    double minX_ = 0.0, minY_ = 0.0, cell_ = 1.0;
    int cols_ = 1, rows_ = 1;
    std::vector<std::vector<TEdgeRef>> cells_;
};

// Covers what the pair test skips, faults between neighbouring edges. Going (0,0), (2,0), (1,0)
// gives cross 0 and dot -2, a reversal; straight on gives a positive dot and passes.
bool AnyVertexRepeatsOrReverses(const TPolygon& curve)
{
    const size_t n = curve.size();
    for (size_t i = 0; i < n; ++i) {
        const TVec2 prev = curve[(i + n - 1) % n];
        const TVec2 cur = curve[i];
        const TVec2 next = curve[(i + 1) % n];
        if (cur.x == next.x && cur.y == next.y)
            return true;
        // Collinear and turning back: the two edges overlap.
        if (Cross(cur - prev, next - cur) == 0.0 && Dot(cur - prev, next - cur) < 0.0)
            return true;
    }
    return false;
}

}  // namespace

bool ClosedCurveIsSimple(const TPolygon& curve)
{
    const int n = int(curve.size());
    if (n < 3 || AnyVertexRepeatsOrReverses(curve))
        return false;
    const TPolygon* curves[2] = {&curve, nullptr};
    const TEdgeGrid grid(curves, 1);
    return !grid.anyPair([&](TEdgeRef a, TEdgeRef b) {
        // Edges 0 and n - 1 are neighbours too, through the closing vertex. In a triangle every
        // pair is skipped, so the vertex check alone decides.
        const int d = std::abs(a.index - b.index);
        if (d == 1 || d == n - 1)
            return false;  // neighbours share their joining vertex; reversal checked above
        return SegmentsTouch(grid.start(a), grid.end(a), grid.start(b), grid.end(b));
    });
}

bool ClosedCurvesTouch(const TPolygon& a, const TPolygon& b, double gap, TVec2* where)
{
    if (a.empty() || b.empty())
        return false;
    const TPolygon* curves[2] = {&a, &b};
    const TEdgeGrid grid(curves, 2, gap);
    // Looks at outlines only: a curve lying wholly inside the other, farther than the gap, does
    // not count as touching.
    return grid.anyPair([&](TEdgeRef e, TEdgeRef f) {
        if (e.curve == f.curve)
            return false;
        const TVec2 p = grid.start(e), q = grid.end(e), r = grid.start(f), s = grid.end(f);
        // Segments that do not meet are closest at an endpoint of one of them, so four distances
        // suffice; crossing ones may have all endpoints far away, hence the separate test.
        const bool touch = SegmentsTouch(p, q, r, s) ||
                           (gap > 0.0 && std::min({DistanceToSegment(p, r, s), DistanceToSegment(q, r, s),
                                                   DistanceToSegment(r, p, q), DistanceToSegment(s, p, q)}) < gap);
        // Gives the start of a's edge, which can lie an edge length from the actual contact.
        if (touch && where)
            *where = e.curve == 0 ? p : r;
        return touch;
    });
}
