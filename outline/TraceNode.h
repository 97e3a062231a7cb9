// One pixel reached by a flood, and the weighted centre of a run of them.
#pragma once

#include "OutlinePoint.h"

#include <cstdint>
#include <span>

struct TTraceNode {
    int32_t row = 0;     // from the top
    int32_t column = 0;  // from the left
    int32_t depth = 0;   // 1 for the first node of a flood
    uint8_t weight = 0;  // darkness for the curve, red value for the dot
};

// Σ(w × column) / Σw and Σ(w × row) / Σw with w = weight / 255, summed in
// list order. Every node of a flood has a weight of at least 1.
inline TOutlinePoint WeightedCentre(std::span<const TTraceNode> nodes)
{
    double sumW = 0;
    double sumX = 0;
    double sumY = 0;
    for (const TTraceNode& node : nodes) {
        const double w = node.weight / 255.0;
        sumX += w * node.column;
        sumY += w * node.row;
        sumW += w;
    }
    return {sumX / sumW, sumY / sumW};
}

// Neighbour offsets (row, column) in the order every flood takes them.
inline constexpr int32_t kNeighbourOffsets[8][2] = {
    {-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1},
};
