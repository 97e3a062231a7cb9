/*
 * Scans the mask in reading order and floods a new part from each wanted pixel that has no label
 * yet. The label grid doubles as the record of visited pixels, and a label is the part's index in
 * the list. The flood keeps its own stack instead of recursing, so a large part cannot exhaust the
 * call stack.
 */
#include "MaskComponents.h"

#include <algorithm>

TComponents LabelComponents(const TMask& mask, bool eightNeighbours, bool marks)
{
    const int32_t w = mask.width();
    const int32_t h = mask.height();
    TComponents result;
    result.labels = TGrid<int32_t>(w, h, -1);
    auto wanted = [&](int32_t x, int32_t y) { return (mask.at(x, y) != 0) == marks; };
    std::vector<std::pair<int32_t, int32_t>> stack;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            if (result.labels.at(x, y) >= 0 || !wanted(x, y))
                continue;
            // The index this part gets when it is appended after its flood; no other part is added
            // in between.
            const int32_t label = int32_t(result.parts.size());
            TComponent part;
            part.left = part.right = part.firstX = x;
            part.top = part.bottom = part.firstY = y;
            // Labelled when pushed, not when popped, so no pixel is stacked or counted in the area
            // twice.
            result.labels.at(x, y) = label;
            stack.push_back({x, y});
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                ++part.area;
                part.sumX += px;
                part.sumY += py;
                part.left = std::min(part.left, px);
                part.right = std::max(part.right, px);
                part.top = std::min(part.top, py);
                part.bottom = std::max(part.bottom, py);
                if (px == 0 || py == 0 || px == w - 1 || py == h - 1)
                    part.touchesBorder = true;
                for (int32_t dy = -1; dy <= 1; ++dy) {
                    for (int32_t dx = -1; dx <= 1; ++dx) {
                        if ((dx == 0 && dy == 0) || (!eightNeighbours && dx != 0 && dy != 0))
                            continue;
                        const int32_t nx = px + dx;
                        const int32_t ny = py + dy;
                        // The bounds test must stay first, because at() does not check.
                        if (!mask.contains(nx, ny) || result.labels.at(nx, ny) >= 0 || !wanted(nx, ny))
                            continue;
                        result.labels.at(nx, ny) = label;
                        stack.push_back({nx, ny});
                    }
                }
            }
            result.parts.push_back(part);
        }
    }
    return result;
}
