/*
 * Picks where a trace begins: a random first column, then a scan rightwards from it that does not
 * wrap round, so ink lying wholly left of that column gives no start.
 */
#include "CurveStart.h"

#include <algorithm>

namespace {

bool InkInRow(const TDarknessMap& map, int32_t x, int32_t y)
{
    return map.isInk(x - 1, y) || map.isInk(x, y) || map.isInk(x + 1, y);
}

}  // namespace

int32_t DrawStartColumn(TTraceRandom& random)
{
    random.Reseed();
    return static_cast<int32_t>(random.Next() % 300);
}

std::optional<TPixelPos> FindCurveStart(const TDarknessMap& map, int32_t firstColumn)
{
    for (int32_t x = std::max(firstColumn, 0); x <= map.width() - 2; ++x) {
        // Row 0 never qualifies, since the row above it is outside and counts as white.
        for (int32_t y = 0; y <= map.height() - 2; ++y) {
            if (map.isInk(x, y) && InkInRow(map, x, y - 1) && InkInRow(map, x, y + 1))
                return TPixelPos{x, y};
        }
    }
    return std::nullopt;
}
