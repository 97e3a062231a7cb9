#include "AssistReader.h"

#include <algorithm>
#include <string>

#include "LittleEndian.h"
#include "imaging/RegularFile.h"
#include "ShapeLayout.h"

namespace {

std::string PolylineLabel(int64_t index, int32_t m)
{
    return "polyline " + std::to_string(index + 1) + " of " + std::to_string(m);
}

// Decodes polyline `index` at `pos`, advancing pos past it.
TStatus DecodeRing(std::span<const uint8_t> section, uint64_t& pos, int64_t index, int32_t m,
                       std::vector<TPointF>& ring)
{
    if (section.size() - pos < kAssistPolylineHeadBytes)
        return TStatus::Failure("assist section ends inside " + PolylineLabel(index, m));
    const uint8_t* head = section.data() + pos;
    const int32_t k = LoadI32(head);
    if (k < 0)
        return TStatus::Failure("negative point count k = " + std::to_string(k) + " in " + PolylineLabel(index, m));
    pos += kAssistPolylineHeadBytes;
    if ((section.size() - pos) / kAssistStepBytes < uint64_t(k))
        return TStatus::Failure("assist section ends inside " + PolylineLabel(index, m) + " (k = " +
                                 std::to_string(k) + " points)");

    float x = LoadF32(head + 4);
    float y = LoadF32(head + 8);
    ring.clear();
    ring.reserve(size_t(k));
    for (int32_t i = 0; i < k; ++i, pos += kAssistStepBytes) {
        const uint8_t* step = section.data() + pos;
        x = DecodeStep(x, LoadI16(step));
        y = DecodeStep(y, LoadI16(step + 2));
        ring.push_back({x, y});
    }
    return TStatus::Success();
}

}  // namespace

TStatus ReadAssistPoints(std::span<const uint8_t> bytes, std::vector<std::vector<TPointF>>& rings)
{
    if (bytes.size() < kShapeHeaderBytes)
        return TStatus::Failure("file shorter than the 44-byte header");
    TShapeKeyCursor cursor;
    const TShapeHeader header = DecodeShapeHeader(bytes.first(kShapeHeaderBytes), cursor);
    if (header.n < 0)
        return TStatus::Failure("negative outline point count n = " + std::to_string(header.n));
    if (header.m < 0)
        return TStatus::Failure("negative polyline count m = " + std::to_string(header.m));
    const uint64_t start = OutlineSectionEnd(header.n);
    if (bytes.size() < start)
        return TStatus::Failure("outline section shorter than n + 1 = " + std::to_string(int64_t(header.n) + 1) +
                                 " records");

    const std::span<const uint8_t> section = bytes.subspan(size_t(start));
    std::vector<std::vector<TPointF>> decoded;
    decoded.reserve(std::min<uint64_t>(uint64_t(header.m), section.size() / kAssistPolylineHeadBytes));
    uint64_t pos = 0;
    for (int64_t i = 0; i < header.m; ++i) {
        std::vector<TPointF> ring;
        TStatus status = DecodeRing(section, pos, i, header.m, ring);
        if (!status)
            return status;
        decoded.push_back(std::move(ring));
    }
    rings = std::move(decoded);
    return TStatus::Success();
}

TPolyline RingToPolyline(const std::vector<TPointF>& ring)
{
    TPolyline polyline;
    if (ring.size() < 2)
        return polyline;
    polyline.segments.reserve(ring.size());
    for (size_t i = 1; i < ring.size(); ++i)
        polyline.segments.push_back({ring[i - 1].x, ring[i - 1].y, ring[i].x, ring[i].y, 0.0f, 0.0f});
    polyline.segments.push_back({ring.back().x, ring.back().y, ring.front().x, ring.front().y, 0.0f, 0.0f});
    return polyline;
}

TStatus ReadAssistPolylines(std::span<const uint8_t> bytes, std::vector<TPolyline>& polylines)
{
    std::vector<std::vector<TPointF>> rings;
    TStatus status = ReadAssistPoints(bytes, rings);
    if (!status)
        return status;
    std::vector<TPolyline> built;
    built.reserve(rings.size());
    for (const std::vector<TPointF>& ring : rings)
        built.push_back(RingToPolyline(ring));
    polylines = std::move(built);
    return TStatus::Success();
}

TStatus ReadAssistPolylinesFile(const std::filesystem::path& path, std::vector<TPolyline>& polylines)
{
    std::vector<uint8_t> bytes;
    TStatus status = ReadRegularFile(path, kMaxShapeFileBytes, bytes);
    if (!status)
        return status;
    return ReadAssistPolylines(bytes, polylines);
}
