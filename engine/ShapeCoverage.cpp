#include "ShapeCoverage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Crossings of the outline and holes with the pixel rows, per row of the
// picture on average, beyond which a shape is not rasterised.
constexpr int64_t kMaxCrossingsPerRow = 64;

struct TCrossing {
    int32_t row;  // raster row
    float x;
};

// Where each edge of the ring crosses the centre line of a pixel row, each
// crossing taken from `budget`. False when the budget runs out.
bool Crossings(const std::vector<TPointF>& ring, int32_t width, int32_t height, int64_t& budget,
               std::vector<TCrossing>& crossings)
{
    const double sx = double(width) / 600.0;
    const double sy = double(height) / 600.0;
    crossings.clear();
    for (size_t i = 0; i < ring.size(); ++i) {
        const TPointF& a = ring[i];
        const TPointF& b = ring[i + 1 == ring.size() ? 0 : i + 1];
        const double ax = a.x * sx, ay = a.y * sy, bx = b.x * sx, by = b.y * sy;
        if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by) || ay == by)
            continue;
        // Rows whose centre line y satisfies min <= y < max.
        const double first = std::max(std::ceil(std::min(ay, by)), 0.0);
        const double last = std::min(std::ceil(std::max(ay, by)) - 1.0, double(height - 1));
        if (first > last)
            continue;
        budget -= int64_t(last - first) + 1;
        if (budget < 0)
            return false;
        const double slope = (bx - ax) / (by - ay);
        for (auto y = int32_t(first); y <= int32_t(last); ++y)
            crossings.push_back({height - 1 - y, float(ax + (y - ay) * slope)});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const TCrossing& p, const TCrossing& q) { return p.row != q.row ? p.row < q.row : p.x < q.x; });
    return true;
}

// The pixels inside the ring, by the even-odd rule, added to `mask`.
bool AddRing(const std::vector<TPointF>& ring, TPixelMask& mask, int64_t& budget, std::vector<TCrossing>& crossings)
{
    if (!Crossings(ring, mask.width(), mask.height(), budget, crossings))
        return false;
    size_t i = 0;
    while (i + 1 < crossings.size()) {
        if (crossings[i + 1].row != crossings[i].row) {
            ++i;  // the last of an odd count in a row: its pair was not a finite number
            continue;
        }
        // Columns x with x0 <= x < x1.
        const double x0 = std::max(std::ceil(double(crossings[i].x)), 0.0);
        const double x1 = std::min(std::ceil(double(crossings[i + 1].x)), double(mask.width()));
        if (x0 < x1)
            mask.SetSpan(crossings[i].row, int32_t(x0), int32_t(x1));
        i += 2;
    }
    return true;
}

}  // namespace

bool BuildShapeCoverage(const TShapeEntry& shape, int32_t width, int32_t height, TShapeCoverage& coverage)
{
    if (shape.outline.size() < 3 || width <= 0 || height <= 0)
        return false;
    std::vector<TCrossing> crossings;
    int64_t budget = kMaxCrossingsPerRow * int64_t(height) + 4096;
    TPixelMask inside(width, height);
    if (!AddRing(shape.outline, inside, budget, crossings))
        return false;
    TPixelMask holes;
    if (!shape.holes.empty()) {
        holes = TPixelMask(width, height);
        for (const std::vector<TPointF>& hole : shape.holes)
            if (!AddRing(hole, holes, budget, crossings))
                return false;
        for (int32_t row = 0; row < height; ++row) {
            uint64_t* in = inside.RowWords(row);
            const uint64_t* out = holes.RowWords(row);
            for (size_t w = 0; w < inside.wordsPerRow(); ++w)
                in[w] &= ~out[w];
        }
    }
    coverage.inside = std::move(inside);
    coverage.holes = std::move(holes);
    return true;
}
