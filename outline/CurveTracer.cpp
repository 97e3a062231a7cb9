/*
 * Traces a curve by trying the thin trace from random starts and checking each result against the
 * stroke, then falling back to the stroke trace. Both write into the same document, so the edges
 * of a rejected attempt are not a result until a later trace succeeds.
 */
#include "CurveTracer.h"

#include "CurveStart.h"
#include "FindCurve.h"
#include "StrokeTrace.h"

#include <cmath>
#include <set>
#include <utility>

namespace {

bool NextToStroke(const TCurveShape& shape, const TOutlinePoint& p)
{
    const auto x = static_cast<int32_t>(std::lround(p.x));
    const auto y = static_cast<int32_t>(std::lround(p.y));
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
            if (shape.isStroke(x + dx, y + dy))
                return true;
    return false;
}

}  // namespace

bool ThinTraceFaithful(const TOutlineDoc& doc, const TCurveShape& shape, TPixelPos start)
{
    if (!shape.isStroke(start.x, start.y))
        return false;
    // The finite test must come before the stroke test, which rounds the coordinates to integers:
    // lround has no defined result for NaN or infinity.
    for (const TOutlineEdge& edge : doc.edges) {
        if (!std::isfinite(edge.start.x) || !std::isfinite(edge.start.y) || !NextToStroke(shape, edge.start))
            return false;
    }
    return true;
}

bool TraceDrawingCurve(TOutlineDoc& doc, const TDarknessMap& map, const TCurveShape& shape, TTraceRandom& random)
{
    // The outcome of a thin attempt depends on its first column alone, and
    // then on its start alone: neither is tried twice.
    std::set<int32_t> failedColumns;
    std::set<std::pair<int32_t, int32_t>> failedStarts;
    for (int attempt = 0; attempt < kCurveAttempts; ++attempt) {
        // A column drawn again still uses up one of the attempts, so fewer than 51 different
        // columns may be searched.
        const int32_t firstColumn = DrawStartColumn(random);
        if (failedColumns.contains(firstColumn))
            continue;
        failedColumns.insert(firstColumn);
        const std::optional<TPixelPos> start = FindCurveStart(map, firstColumn);
        if (!start || failedStarts.contains({start->x, start->y}))
            continue;
        if (FindCurveFrom(doc, map, *start) && ThinTraceFaithful(doc, shape, *start))
            return true;
        failedStarts.insert({start->x, start->y});
    }
    // Reached when the attempts run out; this trace uses the shape's regions and no random start.
    return TraceStroke(doc, map, shape);
}
