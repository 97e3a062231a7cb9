/*
 * Follows the stroke of a closed curve once round and builds the outline from the middle of it.
 * FindStrokeCut picks a narrow place to cut the stroke, FloodStroke spreads from there in waves
 * one pixel deep, and each node keeps its wave number and a weight that favours the stroke's
 * middle. TraceStroke accepts the flood only if it came back to the cut from below, then passes
 * the nodes through LayerCentres, SimplifyOutline and BuildEdges.
 */
#include "StrokeTrace.h"

#include "DebugLines.h"
#include "FindCurve.h"
#include "OutlineEdges.h"
#include "SimplifyOutline.h"
#include "TraceNode.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace {

enum : uint8_t { kFree = 0, kVisited = 1, kBlocked = 2 };

// A run that only grazes the curve, such as along its top, has the same region on both sides and
// would not cut the stroke through.
bool CrossesTheCurve(TCurveShape::TRegion left, TCurveShape::TRegion right)
{
    return (left == TCurveShape::kOutside && right == TCurveShape::kInside) ||
           (left == TCurveShape::kInside && right == TCurveShape::kOutside);
}

// How far each stroke pixel lies from the nearest pixel that is not stroke
// (1 next to it), by the 3-4 chamfer, in pixels.
std::vector<float> DepthInStroke(const TCurveShape& shape)
{
    const int32_t width = shape.width(), height = shape.height();
    constexpr int32_t kFar = 1 << 20;
    std::vector<int32_t> d(size_t(width) * size_t(height), 0);
    // Off the grid counts as not stroke, so a stroke pixel on the border has depth 1.
    auto at = [&](int32_t x, int32_t y) -> int32_t {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0 : d[size_t(y) * size_t(width) + size_t(x)];
    };
    // The first pass brings distances from above and the left, the second from below and the
    // right; a straight step costs 3 and a diagonal one 4. Down a level stroke 5 rows thick the
    // first gives 3, 6, 9, 12, 15 and the second leaves 3, 6, 9, 6, 3, so the depths are 1, 2, 3,
    // 2, 1.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (shape.isStroke(x, y))
                d[size_t(y) * size_t(width) + size_t(x)] =
                    std::min({kFar, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4, at(x + 1, y - 1) + 4});
    for (int32_t y = height - 1; y >= 0; --y)
        for (int32_t x = width - 1; x >= 0; --x)
            if (shape.isStroke(x, y)) {
                int32_t& here = d[size_t(y) * size_t(width) + size_t(x)];
                here = std::min({here, at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4, at(x - 1, y + 1) + 4});
            }
    std::vector<float> depth(d.size());
    for (size_t i = 0; i < d.size(); ++i)
        depth[i] = float(d[i]) / 3.0f;
    return depth;
}

// Darkness times the square of the depth in the stroke: where a wave bends
// round a corner of a thick stroke, its pixels near the stroke's edges would
// pull the centre off the middle. Gaps in the stroke count as black.
uint8_t StrokeWeight(const TDarknessMap& map, const std::vector<float>& depth, int32_t x, int32_t y)
{
    const uint8_t darkness = map.at(x, y) > 0 ? map.at(x, y) : 255;
    // Depth counts up to 8, where the weight equals the darkness. Darkness 200 gives 50 at depth 4
    // and 3 at depth 1; the lower bound of 1 keeps a faint edge pixel from weighing nothing.
    const float d = std::min(depth[size_t(y) * size_t(map.width()) + size_t(x)], 8.0f);
    return uint8_t(std::clamp(std::lround(darkness * d * d / 64.0f), 1L, 255L));
}

struct TStrokeFlood {
    std::vector<TTraceNode> nodes;
    bool cameBack = false;  // reached the blocked pixels under the cut
};

// The cut is the first wave. Its pixels below are blocked and it spreads
// upward only, so the flood goes one way round.
bool FloodStroke(const TDarknessMap& map, const TCurveShape& shape, const TStrokeCut& cut, TStrokeFlood& flood)
{
    const size_t width = size_t(map.width());
    const std::vector<float> depth = DepthInStroke(shape);
    std::vector<uint8_t> visited(width * size_t(map.height()), kFree);
    auto markAt = [&](int32_t column, int32_t row) -> uint8_t* {
        return map.contains(column, row) ? &visited[size_t(row) * width + size_t(column)] : nullptr;
    };
    // The cut must lie inside the map, as its marks are written without a null check; TraceStroke
    // compares the sizes first.
    for (int32_t x = cut.first; x <= cut.last; ++x) {
        flood.nodes.push_back(TTraceNode{cut.row, x, 1, StrokeWeight(map, depth, x, cut.row)});
        *markAt(x, cut.row) = kVisited;
    }
    // Reaches one pixel past both ends of the cut, because the pixels there touch it diagonally.
    for (int32_t x = cut.first - 1; x <= cut.last + 1; ++x) {
        if (uint8_t* mark = markAt(x, cut.row + 1))
            *mark = kBlocked;
    }
    size_t waveBegin = 0;
    size_t waveEnd = flood.nodes.size();
    while (true) {
        for (size_t i = waveBegin; i < waveEnd; ++i) {
            // A copy, not a reference: the push_back below may move the nodes in memory.
            const TTraceNode node = flood.nodes[i];
            for (const auto& [dr, dc] : kNeighbourOffsets) {
                if (node.depth == 1 && dr >= 0)
                    continue;
                const int32_t row = node.row + dr;
                const int32_t column = node.column + dc;
                uint8_t* mark = markAt(column, row);
                if (!mark || !shape.isStroke(column, row))
                    continue;
                // Only stroke pixels get this far, so a blocked pixel off the stroke does not
                // count as coming back. The flood goes on until no free pixel is left.
                if (*mark == kBlocked)
                    flood.cameBack = true;
                if (*mark != kFree)
                    continue;
                *mark = kVisited;
                flood.nodes.push_back(TTraceNode{row, column, node.depth + 1, StrokeWeight(map, depth, column, row)});
            }
        }
        const std::span<const TTraceNode> wave(flood.nodes.data() + waveEnd, flood.nodes.size() - waveEnd);
        // The stroke is used up, which does not yet mean the flood went round: an open stroke ends
        // here too, with cameBack still false.
        if (wave.empty())
            return true;
        if (wave.size() >= 2 && !WaveFits(wave))
            return false;
        waveBegin = waveEnd;
        waveEnd = flood.nodes.size();
    }
}

}  // namespace

// Tries the level runs of stroke pixels and returns the shortest that has inside on one end and
// outside on the other; of equal runs the topmost, then leftmost, wins. The region is also asked
// for one column beyond either edge of the grid, so it must answer there. Returns nothing if no
// run crosses.
std::optional<TStrokeCut> FindStrokeCut(const TCurveShape& shape)
{
    std::optional<TStrokeCut> best;
    for (int32_t y = 0; y < shape.height(); ++y) {
        int32_t x = 0;
        while (x < shape.width()) {
            if (!shape.isStroke(x, y)) {
                ++x;
                continue;
            }
            const int32_t first = x;
            while (x < shape.width() && shape.isStroke(x, y))
                ++x;
            const TStrokeCut run{y, first, x - 1};
            if (CrossesTheCurve(shape.region(first - 1, y), shape.region(x, y)) &&
                (!best || run.last - run.first < best->last - best->first))
                best = run;
        }
    }
    return best;
}

// The marks are laid out by the map's size but the stroke is read from the shape, so the two must
// match. `doc` is not touched before BuildEdges, so an earlier failure leaves it as it was.
bool TraceStroke(TOutlineDoc& doc, const TDarknessMap& map, const TCurveShape& shape)
{
    const std::optional<TStrokeCut> cut = FindStrokeCut(shape);
    if (!cut || shape.width() != map.width() || shape.height() != map.height())
        return false;
    TStrokeFlood flood;
    if (!FloodStroke(map, shape, *cut, flood) || !flood.cameBack) {
        DebugLine("trace stroke failed.!");
        return false;
    }
    if (!BuildEdges(SimplifyOutline(LayerCentres(flood.nodes)), doc))
        return false;
    DebugLine("trace stroke succeed.");
    return true;
}
