#include "OutlineReader.h"

#include <string>
#include <vector>

#include "LittleEndian.h"
#include "imaging/RegularFile.h"
#include "ShapeHoles.h"
#include "ShapeLayout.h"

namespace {

TPointF RecordPoint(const uint8_t* record)
{
    return {static_cast<float>(LoadF64(record)), static_cast<float>(LoadF64(record + 8))};
}

}  // namespace

TStatus ReadShapeOutline(std::span<const uint8_t> bytes, TShapeEntry& entry)
{
    if (bytes.empty())
        return TStatus::Failure("empty file");
    // A short header would count its missing bytes as stored zeros, but no
    // outline section can follow it, so the file is refused either way.
    if (bytes.size() < kShapeHeaderBytes)
        return TStatus::Failure("file ends inside the 44-byte header");
    TShapeKeyCursor cursor;
    const TShapeHeader header = DecodeShapeHeader(bytes.first(kShapeHeaderBytes), cursor);
    if (header.n < 0)
        return TStatus::Failure("negative outline point count n = " + std::to_string(header.n));
    const uint64_t end = OutlineSectionEnd(header.n);
    if (bytes.size() < end)
        return TStatus::Failure("outline section shorter than n + 1 = " + std::to_string(int64_t(header.n) + 1) +
                                 " records");

    std::vector<uint8_t> section(bytes.begin() + kShapeHeaderBytes, bytes.begin() + end);
    cursor.Unscramble(section);
    std::vector<TPointF> outline;
    outline.reserve(size_t(header.n));
    for (uint64_t off = kShapeRecordBytes; off < section.size(); off += kShapeRecordBytes)
        outline.push_back(RecordPoint(section.data() + off));

    std::vector<std::vector<TPointF>> holes;
    TStatus status = ReadShapeHoles(bytes, holes);
    if (!status)
        return status;

    const TPointF centre = RecordPoint(section.data());
    entry.outline = std::move(outline);
    entry.holes = std::move(holes);
    entry.centreX = centre.x;
    entry.centreY = centre.y;
    return TStatus::Success();
}

TStatus ReadShapeOutlineFile(const std::filesystem::path& path, TShapeEntry& entry)
{
    // The holes lie after the assist section, so the file is read whole;
    // past what the readers accept nothing is read.
    std::vector<uint8_t> bytes;
    TStatus status = ReadRegularFileStart(path, kMaxShapeFileBytes, bytes);
    if (!status)
        return status;
    return ReadShapeOutline(bytes, entry);
}
