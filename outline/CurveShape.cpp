/*
 * Judges whether a drawing's ink forms one closed curve and, when it does, sorts the pixels into
 * stroke, outside and inside. The ink mask is labelled first to count the curves, then its
 * complement to find the areas they enclose; both passes share one flood fill. The check returns
 * at the first fault, and later steps lean on the earlier ones having passed. The region table is
 * filled only after the last check, so a shape with a fault keeps size zero and reports outside
 * everywhere.
 */
#include "CurveShape.h"

#include "ColourRule.h"
#include "TraceNode.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int32_t kNoLabel = -1;

struct TComponent {
    int32_t size = 0;
    TPixelPos first;  // topmost, then leftmost pixel
    bool touchesEdge = false;
};

struct TLabels {
    std::vector<int32_t> of;  // per pixel, rows from the top; kNoLabel outside the mask
    std::vector<TComponent> components;  // in the order of their first pixels
};

// Offsets are row, then column. White is joined through sides only, because ink is also joined
// through corners: the inside would otherwise leak out through a diagonal stroke one pixel wide.
constexpr int32_t kFourNeighbours[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

// Connected components of the pixels whose mask byte is set.
TLabels Label(const std::vector<uint8_t>& mask, int32_t width, int32_t height, bool eightConnected)
{
    TLabels labels;
    labels.of.assign(mask.size(), kNoLabel);
    std::vector<TPixelPos> queue;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            if (!mask[at] || labels.of[at] != kNoLabel)
                continue;
            // The id is the index this component gets when it is pushed after the flood, so a
            // label can index the components directly.
            const auto id = int32_t(labels.components.size());
            TComponent component{0, {x, y}, false};
            labels.of[at] = id;
            queue.assign(1, TPixelPos{x, y});
            // The queue grows while it is walked, hence the index instead of an iterator and the
            // copy of the entry: push_back may move the storage.
            for (size_t i = 0; i < queue.size(); ++i) {
                const TPixelPos p = queue[i];
                ++component.size;
                component.touchesEdge |= p.x == 0 || p.y == 0 || p.x == width - 1 || p.y == height - 1;
                auto visit = [&](int32_t dr, int32_t dc) {
                    const int32_t nx = p.x + dc, ny = p.y + dr;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                        return;
                    const size_t n = size_t(ny) * size_t(width) + size_t(nx);
                    if (mask[n] && labels.of[n] == kNoLabel) {
                        // Labelled when queued, not when taken out, so no pixel enters the queue
                        // twice and the size counts it once.
                        labels.of[n] = id;
                        queue.push_back({nx, ny});
                    }
                };
                if (eightConnected) {
                    for (const auto& [dr, dc] : kNeighbourOffsets)
                        visit(dr, dc);
                } else {
                    for (const auto& [dr, dc] : kFourNeighbours)
                        visit(dr, dc);
                }
            }
            labels.components.push_back(component);
        }
    }
    return labels;
}

// The raster's rows run from the bottom: in a drawing 600 high, row 0 from the top is stored row
// 599.
bool IsRedFromTop(const TPixels32View& pixels, int32_t x, int32_t y)
{
    return IsPureRed(pixels.pixel(x, pixels.height - 1 - y));
}

// Red pixels are not in the ink mask, so a dot's own pixels do not count as ink beside it; the
// first hit in reading order is returned.
std::optional<TPixelPos> RedTouchingInk(const std::vector<uint8_t>& ink, const TPixels32View& pixels)
{
    const int32_t width = pixels.width, height = pixels.height;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (!IsRedFromTop(pixels, x, y))
                continue;
            for (const auto& [dr, dc] : kNeighbourOffsets) {
                const int32_t nx = x + dc, ny = y + dr;
                if (nx >= 0 && ny >= 0 && nx < width && ny < height && ink[size_t(ny) * size_t(width) + size_t(nx)])
                    return TPixelPos{x, y};
            }
        }
    }
    return std::nullopt;
}

// A pure white ground leaves the drawing's edge white apart from where the
// curve meets it; a tinted ground makes all of it ink.
bool EdgeMostlyInk(const std::vector<uint8_t>& ink, int32_t width, int32_t height)
{
    int64_t inked = 0, total = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (x != 0 && y != 0 && x != width - 1 && y != height - 1)
                continue;
            ++total;
            inked += ink[size_t(y) * size_t(width) + size_t(x)];
        }
    }
    // Strictly more than half: a 600 by 600 drawing has 2396 edge pixels, so 1198 inked ones pass
    // and 1199 make a fault.
    return 2 * inked > total;
}

std::optional<TPixelPos> FirstInkOnEdge(const std::vector<uint8_t>& ink, int32_t width, int32_t height)
{
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            if (edge && ink[size_t(y) * size_t(width) + size_t(x)])
                return TPixelPos{x, y};
        }
    }
    return std::nullopt;
}

}  // namespace

TCurveShape CheckCurveShape(const TDarknessMap& map, const TPixels32View& pixels)
{
    TCurveShape shape;
    const int32_t width = map.width(), height = map.height();
    if (pixels.empty() || pixels.width != width || pixels.height != height || width <= 0 || height <= 0) {
        shape.fault = TCurveFault::NoCurve;
        return shape;
    }
    std::vector<uint8_t> ink(size_t(width) * size_t(height), 0);
    // Red has darkness too, (255, 0, 0) comes to 179, so it must be left out here or a dot apart
    // from the curve would count as a second curve.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            ink[size_t(y) * size_t(width) + size_t(x)] = map.at(x, y) > 0 && !IsRedFromTop(pixels, x, y);

    const TLabels curves = Label(ink, width, height, true);
    if (curves.components.empty()) {
        shape.fault = TCurveFault::NoCurve;
        return shape;
    }
    // Tested before the pieces are counted, so that a tinted ground is named as such rather than
    // as several curves.
    if (EdgeMostlyInk(ink, width, height)) {
        shape.fault = TCurveFault::GroundNotWhite;
        return shape;
    }
    if (curves.components.size() > 1) {
        // The biggest piece is the curve; the first other piece is named.
        const auto curve = std::max_element(curves.components.begin(), curves.components.end(),
                                            [](const auto& a, const auto& b) { return a.size < b.size; });
        shape.fault = TCurveFault::SeveralCurves;
        shape.position = (curve == curves.components.begin() ? curves.components[1] : curves.components[0]).first;
        return shape;
    }
    if (const std::optional<TPixelPos> red = RedTouchingInk(ink, pixels)) {
        shape.fault = TCurveFault::DotTouchesCurve;
        shape.position = *red;
        return shape;
    }

    // The red dot counts as white here and so joins the area around it instead of making a hole in
    // it.
    std::vector<uint8_t> white(ink.size());
    for (size_t i = 0; i < ink.size(); ++i)
        white[i] = !ink[i];
    const TLabels areas = Label(white, width, height, false);
    std::vector<int32_t> enclosed;
    for (size_t id = 0; id < areas.components.size(); ++id) {
        const TComponent& area = areas.components[id];
        // An enclosed gap of 24 pixels is passed over; one of 25 counts as an area.
        if (!area.touchesEdge && area.size >= kSmallestArea)
            enclosed.push_back(int32_t(id));
    }
    if (enclosed.empty()) {
        const std::optional<TPixelPos> edge = FirstInkOnEdge(ink, width, height);
        shape.fault = edge ? TCurveFault::CutByEdge : TCurveFault::NotClosed;
        shape.position = edge.value_or(TPixelPos{});
        return shape;
    }
    if (enclosed.size() > 1) {
        shape.fault = TCurveFault::SeveralAreas;
        shape.position = areas.components[size_t(enclosed[1])].first;
        return shape;
    }

    shape.width_ = width;
    shape.height_ = height;
    shape.regions_.assign(ink.size(), TCurveShape::kStroke);
    for (size_t i = 0; i < ink.size(); ++i) {
        if (ink[i])
            continue;
        const TComponent& area = areas.components[size_t(areas.of[i])];
        if (area.touchesEdge)
            shape.regions_[i] = TCurveShape::kOutside;
        else if (areas.of[i] == enclosed[0])
            shape.regions_[i] = TCurveShape::kInside;
        // Small enclosed gaps stay stroke.
    }
    return shape;
}
