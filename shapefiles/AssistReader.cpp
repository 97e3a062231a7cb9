/*
 * Decodes the assist polylines that follow the outline section of a shape file. Bytes flow from
 * the file through the header to one point ring per polyline, and each ring is then closed into
 * line segments. Every stage passes a failed status straight up. The readers build their result in
 * a local vector and move it out only on success, so a damaged file leaves the caller's vector as
 * it was.
 */
#include "AssistReader.h"

#include <algorithm>
#include <string>

#include "LittleEndian.h"
#include "imaging/RegularFile.h"
#include "imaging/Translate.h"
#include "ShapeLayout.h"

namespace {

// Polylines counted from 1, as `plivet info` lists them; never the count
// the header claims, which a file of other data fills with any number.
TStatus DamagedPolyline(TFault fault, const char* pattern, int64_t index)
{
    return TStatus::Failure(fault, Format(pattern, static_cast<long long>(index + 1)));
}

// Decodes polyline `index` at `pos`, advancing pos past it.
TStatus DecodeRing(std::span<const uint8_t> section, uint64_t& pos, int64_t index,
                   std::vector<TPointF>& ring)
{
    const char* endsInside = Tr("a damaged shape file: it ends inside its polyline %lld");
    // `pos` only moves past bytes already checked to be present, so this unsigned subtraction
    // can't wrap.
    if (section.size() - pos < kAssistPolylineHeadBytes)
        return DamagedPolyline(TFault::kTruncated, endsInside, index);
    const uint8_t* head = section.data() + pos;
    const int32_t k = LoadI32(head);
    // A negative count must be refused before the cast to uint64_t below, which would turn it into
    // a huge number.
    if (k < 0)
        return DamagedPolyline(TFault::kBadContent, Tr("a damaged shape file: its polyline %lld is not valid"),
                               index);
    pos += kAssistPolylineHeadBytes;
    // Checked before the reserve, so a false count can't ask for more memory than the steps in the
    // file justify.
    if ((section.size() - pos) / kAssistStepBytes < uint64_t(k))
        return DamagedPolyline(TFault::kTruncated, endsInside, index);

    // The head holds the starting position, which is not itself a point of the ring. Each step is
    // applied to the previous decoded value, so steps must be read in order. A count of 0 leaves
    // the ring empty.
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
        return TStatus::Failure(TFault::kBadContent, Tr("not a shape file: too short"));
    TShapeKeyCursor cursor;
    const TShapeHeader header = DecodeShapeHeader(bytes.first(kShapeHeaderBytes), cursor);
    // Both counts are checked before they are used as sizes: n locates the end of the outline, and
    // m is cast to unsigned for the reserve.
    if (header.n < 0 || header.m < 0)
        return TStatus::Failure(TFault::kBadContent, Tr(kBadShapeHeader));
    const uint64_t start = OutlineSectionEnd(header.n);
    // This also guarantees that subspan() starts within the bytes. A file ending exactly here has
    // an empty section, which is fine when m is 0.
    if (bytes.size() < start)
        return TStatus::Failure(TFault::kTruncated, Tr(kShapeEndsBeforeOutline));

    const std::span<const uint8_t> section = bytes.subspan(size_t(start));
    std::vector<std::vector<TPointF>> decoded;
    // The header's count is capped by how many polyline heads could fit in the section, so a wild
    // m doesn't cause a wild allocation.
    decoded.reserve(std::min<uint64_t>(uint64_t(header.m), section.size() / kAssistPolylineHeadBytes));
    uint64_t pos = 0;
    for (int64_t i = 0; i < header.m; ++i) {
        std::vector<TPointF> ring;
        TStatus status = DecodeRing(section, pos, i, ring);
        if (!status)
            return status;
        decoded.push_back(std::move(ring));
    }
    rings = std::move(decoded);
    return TStatus::Success();
}

// n points give n segments, the last running from the final point back to the first. Two points
// give a line there and back, and fewer than two give an empty polyline.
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
    // Rings too short for a segment still add an empty polyline, so positions match those in the
    // file.
    for (const std::vector<TPointF>& ring : rings)
        built.push_back(RingToPolyline(ring));
    polylines = std::move(built);
    return TStatus::Success();
}

TStatus ReadAssistPolylinesFile(const std::filesystem::path& path, std::vector<TPolyline>& polylines)
{
    std::vector<uint8_t> bytes;
    // The size limit is handed to the read itself, ahead of any decoding.
    TStatus status = ReadRegularFile(path, kMaxShapeFileBytes, bytes);
    if (!status)
        return status;
    return ReadAssistPolylines(bytes, polylines);
}
