/*
 * Finds the red dot by scanning for its first pixel, flooding the red pixels joined to it and
 * storing their weighted mean as the centre. The centre is then tested against the vertices
 * already in the doc, so the edges must be built before. Rows count from the top throughout, which
 * keeps the centre in the same coordinates as the outline.
 */
#include "FindCentre.h"

#include "ColourRule.h"
#include "PointInOutline.h"
#include "TraceNode.h"

#include <optional>
#include <vector>

namespace {

// Rows from the top, so the stored (bottom-up) row is flipped.
const TBgra32& PixelFromTop(const TPixels32View& pixels, int32_t x, int32_t y)
{
    return pixels.pixel(x, pixels.height - 1 - y);
}

bool IsRedAt(const TPixels32View& pixels, int32_t x, int32_t y)
{
    // The range test comes first because the flood also asks for neighbours beyond the picture's
    // edge.
    return x >= 0 && y >= 0 && x < pixels.width && y < pixels.height && IsPureRed(PixelFromTop(pixels, x, y));
}

std::optional<TTraceNode> FirstRedPixel(const TPixels32View& pixels)
{
    for (int32_t y = 0; y < pixels.height; ++y) {
        for (int32_t x = 0; x < pixels.width; ++x) {
            if (IsRedAt(pixels, x, y))
                return TTraceNode{y, x, 1, PixelFromTop(pixels, x, y).r};
        }
    }
    return std::nullopt;
}

std::vector<TTraceNode> FloodRedDot(const TPixels32View& pixels, const TTraceNode& first)
{
    const size_t width = size_t(pixels.width);
    std::vector<uint8_t> visited(width * size_t(pixels.height), 0);
    std::vector<TTraceNode> nodes{first};
    visited[size_t(first.row) * width + size_t(first.column)] = 1;
    // The list is its own queue: it grows during the walk, so its size is read anew each round.
    for (size_t i = 0; i < nodes.size(); ++i) {
        // A copy, since push_back below may move the storage.
        const TTraceNode node = nodes[i];
        for (const auto& [dr, dc] : kNeighbourOffsets) {
            const int32_t row = node.row + dr;
            const int32_t column = node.column + dc;
            if (!IsRedAt(pixels, column, row))
                continue;
            uint8_t& mark = visited[size_t(row) * width + size_t(column)];
            if (mark)
                continue;
            // Marked when queued, so a pixel reached from several neighbours is weighed once.
            mark = 1;
            nodes.push_back(TTraceNode{row, column, node.depth + 1, PixelFromTop(pixels, column, row).r});
        }
    }
    return nodes;
}

}  // namespace

bool FindCentre(TOutlineDoc& doc, const TPixels32View& pixels, TTraceRandom& random,
                TCentreError& error)
{
    error = TCentreError::None;
    const std::optional<TTraceNode> first = pixels.empty() ? std::nullopt : FirstRedPixel(pixels);
    if (!first) {
        error = TCentreError::NoRedDot;
        return false;
    }
    doc.centre = WeightedCentre(FloodRedDot(pixels, *first));
    if (!PointInOutline(doc.Vertices(), doc.centre, random)) {
        error = TCentreError::NotInside;
        return false;
    }
    return true;
}
