/*
 * Traces a stroke by a breadth-first flood in which each wave is a slice across the stroke, so the
 * slices' centres, taken in order, run along the curve. One node list links the steps: it is the
 * flood's queue, and its depth order lets LayerCentres cut it into waves again. The thinned
 * centres go to BuildEdges, which decides the final result. The doc is first written there, so an
 * attempt that fails earlier leaves the previous edges in place.
 */
#include "FindCurve.h"

#include "CurveStart.h"
#include "DarknessMap.h"
#include "DebugLines.h"
#include "OutlineEdges.h"
#include "SimplifyOutline.h"
#include "TraceNode.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

// A pixel is kVisited once looked at, inked or not; kBlocked ones are never entered.
enum : uint8_t { kFree = 0, kVisited = 1, kBlocked = 2 };

// Floods the ink from the start, wave by wave. The start's side and lower
// neighbours are blocked, so the flood leaves upward, runs round the curve
// and dies out when it comes back from the other side. The start pixel itself
// stays unmarked and is reached once more, by the second wave. False when a
// wave does not fit.
bool FloodCurve(const TDarknessMap& map, TPixelPos start, std::vector<TTraceNode>& nodes)
{
    const size_t width = size_t(map.width());
    std::vector<uint8_t> visited(width * size_t(map.height()), kFree);
    nodes.push_back(TTraceNode{start.y, start.x, 1, map.at(start.x, start.y)});
    size_t waveBegin = 0;
    size_t waveEnd = 1;
    while (true) {
        // Nodes from waveBegin up to waveEnd are expanded while their children gather behind them.
        // With three inked pixels above the start, the first wave is index 0 and the second is 1
        // to 3.
        for (size_t i = waveBegin; i < waveEnd; ++i) {
            const TTraceNode node = nodes[i];
            for (const auto& [dr, dc] : kNeighbourOffsets) {
                const int32_t row = node.row + dr;
                const int32_t column = node.column + dc;
                const bool inside = map.contains(column, row);
                uint8_t* mark = inside ? &visited[size_t(row) * width + size_t(column)] : nullptr;
                // Index 0 is the start in its first visit only, so its later copy spreads like any
                // other node.
                if (i == 0 && dr >= 0) {
                    if (mark)
                        *mark = kBlocked;
                    continue;
                }
                if (!mark || *mark != kFree)
                    continue;
                *mark = kVisited;
                if (const uint8_t darkness = map.at(column, row); darkness > 0)
                    nodes.push_back(TTraceNode{row, column, node.depth + 1, darkness});
            }
        }
        // This view must not outlive the pass: the next push_back may move the nodes it points to.
        const std::span<const TTraceNode> wave(nodes.data() + waveEnd, nodes.size() - waveEnd);
        if (wave.empty())
            return true;
        if (wave.size() >= 2 && !WaveFits(wave))
            return false;
        waveBegin = waveEnd;
        waveEnd = nodes.size();
    }
}

}  // namespace

std::vector<TOutlinePoint> LayerCentres(const std::vector<TTraceNode>& nodes)
{
    std::vector<TOutlinePoint> centres;
    size_t begin = 0;
    while (begin < nodes.size()) {
        size_t end = begin + 1;
        // Depths 1, 2, 2, 2, 3 give runs of one, three and one nodes, hence three centres.
        while (end < nodes.size() && nodes[end].depth == nodes[begin].depth)
            ++end;
        centres.push_back(WeightedCentre(std::span(nodes.data() + begin, end - begin)));
        begin = end;
    }
    return centres;
}

bool WaveFits(std::span<const TTraceNode> wave)
{
    // The wave must hold at least one node, as an empty one would give end iterators that cannot
    // be read.
    const auto [minColumn, maxColumn] = std::minmax_element(
        wave.begin(), wave.end(), [](const auto& a, const auto& b) { return a.column < b.column; });
    const auto [minRow, maxRow] = std::minmax_element(
        wave.begin(), wave.end(), [](const auto& a, const auto& b) { return a.row < b.row; });
    // Columns 10 to 50 span 40 and still fit; 10 to 51 do not.
    return maxColumn->column - minColumn->column <= kMaxWaveSpan && maxRow->row - minRow->row <= kMaxWaveSpan;
}

bool FindCurveFrom(TOutlineDoc& doc, const TDarknessMap& map, TPixelPos start)
{
    std::vector<TTraceNode> nodes;
    if (!FloodCurve(map, start, nodes)) {
        DebugLine("find curve failed.!");
        return false;
    }
    if (nodes.size() < kMinCurvePixels)
        return false;
    if (!BuildEdges(SimplifyOutline(LayerCentres(nodes)), doc))
        return false;
    DebugLine("find curve succeed.");
    return true;
}

bool FindCurve(TOutlineDoc& doc, const TPixels32View& pixels, TTraceRandom& random)
{
    const TDarknessMap map(pixels);
    const std::optional<TPixelPos> start = FindCurveStart(map, DrawStartColumn(random));
    return start && FindCurveFrom(doc, map, *start);
}
