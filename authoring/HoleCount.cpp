#include "HoleCount.h"

#include "PolygonLocator.h"
#include "engine/ArcLength.h"
#include "engine/DeformEngine.h"
#include "engine/Spokes.h"
#include "shapefiles/AssistReader.h"
#include "shapefiles/OutlineReader.h"
#include "engine/FloatToInt.h"
#include "engine/RimPoint.h"

#include <algorithm>
#include <cstdint>

namespace {

// Marks the output pixels the samples of one spoke land on.
void MarkSpoke(const TPolyline& spoke, float radius, float centreX, float centreY, int size,
               std::vector<uint8_t>& reached)
{
    for (float g = 0.0f; g <= radius; g = g + 0.5f) {
        const float f = g / radius;
        TPointF at;
        if (!PointAtLength(spoke, (1.0f - f) * spoke.length, at))
            continue;
        int32_t x = TruncToInt32((at.x + centreX) + 0.5f);
        int32_t y = TruncToInt32((at.y + centreY) + 0.5f);
        x = std::min(x, size - 1);
        y = std::min(y, size - 1);
        if (x >= 0 && y >= 0)
            reached[size_t(y) * size_t(size) + size_t(x)] = 1;
    }
}

}  // namespace

THoleCount CountHoles(const std::vector<TPolyline>& spokes, TVec2 centre, const TPolygonLocator& outline, int size,
                      int angle)
{
    THoleCount result;
    if (spokes.empty() || size <= 0)
        return result;
    const float longer = float(size);
    const float radius = longer * 0.5f;
    const float step = kPi / ((longer * 0.5f) * kTwoPi);
    const float designToPicture = longer / 600.0f;
    const float centreX = float(centre.x) * designToPicture;
    const float centreY = float(centre.y) * designToPicture;
    const auto count = int64_t(spokes.size());
    const int64_t shift = (360 - int64_t(angle)) * count / 360;

    std::vector<uint8_t> reached(size_t(size) * size_t(size), 0);
    std::vector<uint8_t> walked(spokes.size(), 0);
    auto ray = [&](float theta) {
        const int64_t t = TruncToInt32(theta / kTwoPi * float(count) + 0.5f);
        int64_t index = (t + shift) % count;
        if (index < 0)
            index += count;
        if (!walked[size_t(index)]) {
            walked[size_t(index)] = 1;
            result.longestSpoke = std::max(result.longestSpoke, double(spokes[size_t(index)].length) * 600.0 / size);
            MarkSpoke(spokes[size_t(index)], radius, centreX, centreY, size, reached);
        }
    };
    float theta = 0.0f;
    do {
        ray(theta);
        theta = theta + step;
    } while (theta <= kTwoPi);
    ray(theta);
    result.spokesUnused = size_t(std::count(walked.begin(), walked.end(), uint8_t(0)));

    const double designPerPixel = 600.0 / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!outline.Inside({x * designPerPixel, y * designPerPixel}))
                continue;
            ++result.inside;
            if (reached[size_t(y) * size_t(size) + size_t(x)])
                continue;
            ++result.holes;
            result.deepestHole =
                std::max(result.deepestHole, outline.DistanceToBoundary({x * designPerPixel, y * designPerPixel}) / designPerPixel);
            // Holes come in streaks: name the place where most gather.
            size_t near = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < size && ny < size &&
                        !reached[size_t(ny) * size_t(size) + size_t(nx)] &&
                        outline.Inside({nx * designPerPixel, ny * designPerPixel}))
                        ++near;
                }
            if (near > result.worstCluster) {
                result.worstCluster = near;
                result.worst = {x * designPerPixel, y * designPerPixel};
            }
        }
    }
    return result;
}

TStatus CountShapeHoles(std::span<const uint8_t> bytes, int size, int angle, THoleCount& count)
{
    TShapeEntry entry;
    TDeformEngine engine;
    TStatus status = ReadShapeOutline(bytes, entry);
    if (status)
        status = ReadAssistPolylines(bytes, engine.assistPolylines);
    if (!status)
        return status;
    TSpokeSet& set = engine.fullSet;
    engine.ScaleAssistPolylines(set, size);
    if (!BuildSpokes(set.scaledAssist, set.spokes))
        return TStatus::Failure("the engine builds no spokes for this shape");
    TPolygon outline;
    for (const TPointF& p : entry.outline)
        outline.push_back({p.x, p.y});
    count = CountHoles(set.spokes, {entry.centreX, entry.centreY}, TPolygonLocator(outline), size, angle);
    return TStatus::Success();
}
