/*
 * Reads and appends the optional holes section of a shape file, one of the tagged sections that
 * may follow the assist section. Both directions ask FindAssistSectionEnd where those sections
 * begin and let WalkSections step over them; reading then decodes the first holes payload, while
 * appending uses the walk to refuse a file that cannot take another section. Results are built
 * aside and handed over last, so a failure leaves the caller's rings or bytes as they were.
 */
#include "ShapeHoles.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "imaging/Translate.h"
#include "LittleEndian.h"
#include "ShapeLayout.h"

namespace {

constexpr std::array<uint8_t, 4> kHolesTag{'H', 'O', 'L', 'E'};
constexpr uint64_t kSectionHeadBytes = 8;  // tag, payload byte count
constexpr uint64_t kMinHolePoints = 3;

// What follows the assist section: where the first holes section's payload
// lies, and where the walk over the sections stopped (the file's end when
// every byte belongs to a section).
struct TSectionWalk {
    bool hasHoles = false;
    // Offset from the start of the file, not from the start of the sections; meaningful only when
    // hasHoles is set.
    uint64_t holesPayload = 0;
    uint64_t holesBytes = 0;
    uint64_t end = 0;
};

// Needs start <= bytes.size(), since the sizes are unsigned and the subtractions would wrap.
// Sections with other tags are stepped over by their announced length, and a second holes section
// is ignored.
TSectionWalk WalkSections(std::span<const uint8_t> bytes, uint64_t start)
{
    TSectionWalk walk;
    uint64_t pos = start;
    while (bytes.size() - pos >= kSectionHeadBytes) {
        const uint64_t payloadBytes = LoadU32(bytes.data() + pos + 4);
        // Comparing against what remains keeps pos within the file. A section announced longer
        // than that ends the walk at its own head, so it counts as absent.
        if (bytes.size() - pos - kSectionHeadBytes < payloadBytes)
            break;
        if (!walk.hasHoles && std::memcmp(bytes.data() + pos, kHolesTag.data(), kHolesTag.size()) == 0) {
            walk.hasHoles = true;
            walk.holesPayload = pos + kSectionHeadBytes;
            walk.holesBytes = payloadBytes;
        }
        pos += kSectionHeadBytes + payloadBytes;
    }
    walk.end = pos;
    return walk;
}

TStatus DamagedHoles(const std::string& what)
{
    return TStatus::Failure(TFault::kBadContent, Format(Tr("holes section damaged: %s"), what.c_str()));
}

// Layout: a hole count, then for each hole a point count and its x, y pairs of doubles. A triangle
// alone takes 4 + 4 + 3 x 16 = 56 bytes.
TStatus DecodeHoles(std::span<const uint8_t> payload, std::vector<std::vector<TPointF>>& holes)
{
    if (payload.size() < 4)
        return DamagedHoles(Tr("no hole count"));
    const int32_t count = LoadI32(payload.data());
    if (count < 1)
        return DamagedHoles(Format(Tr("hole count %d"), count));
    uint64_t pos = 4;
    std::vector<std::vector<TPointF>> decoded;
    for (int32_t h = 0; h < count; ++h) {
        if (payload.size() - pos < 4)
            return DamagedHoles(Format(Tr("ends before hole %d of %d"), h + 1, count));
        const int32_t k = LoadI32(payload.data() + pos);
        pos += 4;
        if (k < int32_t(kMinHolePoints))
            return DamagedHoles(Format(Tr("hole %d has %d points"), h + 1, k));
        // Dividing what remains bounds k before the reserve below, so memory follows the bytes
        // present and not the announced count.
        if ((payload.size() - pos) / kShapeRecordBytes < uint64_t(k))
            return DamagedHoles(Format(Tr("ends inside hole %d of %d"), h + 1, count));
        std::vector<TPointF> ring;
        ring.reserve(size_t(k));
        for (int32_t i = 0; i < k; ++i, pos += kShapeRecordBytes) {
            const uint8_t* record = payload.data() + pos;
            ring.push_back({static_cast<float>(LoadF64(record)), static_cast<float>(LoadF64(record + 8))});
        }
        decoded.push_back(std::move(ring));
    }
    if (pos != payload.size())
        return DamagedHoles(Tr("bytes left over after the last hole"));
    holes = std::move(decoded);
    return TStatus::Success();
}

// Messages number holes and points from 1.
TStatus CheckHoles(const TShapeRings& holes)
{
    if (holes.size() > size_t(std::numeric_limits<int32_t>::max()))
        return TStatus::Failure(Tr("too many holes"));
    for (size_t h = 0; h < holes.size(); ++h) {
        if (holes[h].size() < kMinHolePoints)
            return TStatus::Failure(Format(Tr("hole %zu has fewer than 3 points"), h + 1));
        for (size_t i = 0; i < holes[h].size(); ++i) {
            if (!std::isfinite(holes[h][i].x) || !std::isfinite(holes[h][i].y))
                return TStatus::Failure(Format(Tr("hole %zu point %zu is not a finite number"), h + 1, i + 1));
        }
    }
    return TStatus::Success();
}

}  // namespace

// A file without a holes section, or whose assist section end is not found, succeeds with no holes
// and drops whatever the caller's list held.
TStatus ReadShapeHoles(std::span<const uint8_t> bytes, std::vector<std::vector<TPointF>>& holes)
{
    uint64_t start = 0;
    if (!FindAssistSectionEnd(bytes, start)) {
        holes.clear();
        return TStatus::Success();
    }
    const TSectionWalk walk = WalkSections(bytes, start);
    if (!walk.hasHoles) {
        holes.clear();
        return TStatus::Success();
    }
    return DecodeHoles(bytes.subspan(size_t(walk.holesPayload), size_t(walk.holesBytes)), holes);
}

TStatus AppendShapeHoles(std::vector<uint8_t>& bytes, const TShapeRings& holes)
{
    if (holes.empty())
        return TStatus::Success();
    TStatus status = CheckHoles(holes);
    if (!status)
        return status;
    uint64_t start = 0;
    if (!FindAssistSectionEnd(bytes, start))
        return TStatus::Failure(TFault::kBadContent, Tr("holes can only be added to a shape that reads"));
    const TSectionWalk walk = WalkSections(bytes, start);
    if (walk.hasHoles)
        return TStatus::Failure(TFault::kBadContent, Tr("the shape already has holes"));
    // The walk of a later read would stop at these stray bytes or take them for a section head,
    // and so miss a section added behind them.
    if (walk.end != bytes.size())
        return TStatus::Failure(TFault::kBadContent, Tr("the shape ends in bytes that are not a section"));

    // Cannot wrap: the empty list has already returned, so the size includes the section head.
    const uint64_t payloadBytes = ShapeHolesBytes(holes) - kSectionHeadBytes;
    // The length field has 32 bits. At 16 bytes a point this limit also keeps each ring's point
    // count within the int32_t cast below.
    if (payloadBytes > std::numeric_limits<uint32_t>::max() ||
        bytes.size() + kSectionHeadBytes + payloadBytes > kMaxShapeFileBytes)
        return TStatus::Failure(TFault::kTooLarge, Format(Tr("the holes take the shape past the %llu bytes a shape file may hold"),
                                                          static_cast<unsigned long long>(kMaxShapeFileBytes)));

    std::vector<uint8_t> section;
    section.reserve(size_t(kSectionHeadBytes + payloadBytes));
    section.insert(section.end(), kHolesTag.begin(), kHolesTag.end());
    AppendU32(section, uint32_t(payloadBytes));
    AppendI32(section, int32_t(holes.size()));
    for (const auto& ring : holes) {
        AppendI32(section, int32_t(ring.size()));
        for (const TShapeContent::TPoint& p : ring) {
            AppendF64(section, p.x);
            AppendF64(section, p.y);
        }
    }
    bytes.insert(bytes.end(), section.begin(), section.end());
    return TStatus::Success();
}

// Size of the whole section, head included; it must match what AppendShapeHoles writes. One hole
// of 4 points gives 8 + 4 + 4 + 64 = 80, and no holes give 0 because no section is written.
uint64_t ShapeHolesBytes(const TShapeRings& holes)
{
    if (holes.empty())
        return 0;
    uint64_t payloadBytes = 4;
    for (const auto& ring : holes)
        payloadBytes += 4 + kShapeRecordBytes * uint64_t(ring.size());
    return kSectionHeadBytes + payloadBytes;
}
