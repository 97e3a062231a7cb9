/*
 * Builds a closed polygon edge by edge, stopping as soon as a new edge crosses an earlier one.
 * Every pair is compared in turn, so the work grows with the square of the point count.
 */
#include "OutlineEdges.h"

#include "OutlineVector.h"

#include <algorithm>

bool SegmentsCross(const TOutlinePoint& a, const TOutlinePoint& b, const TOutlinePoint& p,
                   const TOutlinePoint& q)
{
    // Bounding boxes apart (or just touching) first, then the two straddle tests.
    if (std::max(a.x, b.x) - std::min(p.x, q.x) < kOutlineEpsilon)
        return false;
    if (std::max(a.y, b.y) - std::min(p.y, q.y) < kOutlineEpsilon)
        return false;
    if (std::max(p.x, q.x) - std::min(a.x, b.x) < kOutlineEpsilon)
        return false;
    if (std::max(p.y, q.y) - std::min(a.y, b.y) < kOutlineEpsilon)
        return false;
    // The swapped order in the second factor makes the product positive when P and Q lie on
    // opposite sides of AB. With A (0, 0), B (2, 0), P (1, -1) and Q (1, 1) it is 2 × 2 = 4.
    if (Cross(p - a, b - a) * Cross(b - a, q - a) < kOutlineEpsilon)
        return false;
    if (Cross(a - p, q - p) * Cross(q - p, b - p) < kOutlineEpsilon)
        return false;
    return true;
}

bool BuildEdges(const std::vector<TOutlinePoint>& outline, TOutlineDoc& doc)
{
    doc.edges.clear();
    const size_t n = outline.size();
    if (n < 3)
        return false;
    doc.edges.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const TOutlineEdge edge{outline[i], outline[(i + 1) % n]};
        doc.edges.push_back(edge);
        // Neighbouring edges share a point; the closing edge also shares point 0 with edge 0.
        const size_t firstApart = (i == n - 1) ? 1 : 0;
        // Written as j + 1 < i because i - 1 would wrap at 0. With four points, edge 2 meets edge
        // 0 and edge 3 meets edge 1.
        for (size_t j = firstApart; j + 1 < i; ++j) {
            if (SegmentsCross(edge.start, edge.end, doc.edges[j].start, doc.edges[j].end))
                return false;
        }
    }
    return true;
}
