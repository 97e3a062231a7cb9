#include "BmpReader.h"

#include <sys/types.h>

#include <vector>

namespace {

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool ReadExactly(std::FILE* file, void* into, size_t bytes)
{
    return std::fread(into, 1, bytes, file) == bytes;
}

bool ReadRows32(std::FILE* file, TPixelBlock& block)
{
    return ReadExactly(file, block.data(), block.pixelCount() * sizeof(TBgra32));
}

bool ReadRows24(std::FILE* file, int64_t stride, TPixelBlock& block)
{
    std::vector<uint8_t> line(static_cast<size_t>(stride));
    for (int32_t y = 0; y < block.height(); ++y) {
        if (!ReadExactly(file, line.data(), line.size()))
            return false;
        TBgra32* out = block.row(y);
        for (int32_t x = 0; x < block.width(); ++x) {
            const uint8_t* in = line.data() + static_cast<size_t>(x) * 3;
            out[x] = TBgra32{in[0], in[1], in[2], 255};
        }
    }
    return true;
}

}  // namespace

bool ParseBmpHeader(const uint8_t (&bytes)[kBmpProbeBytes], TBmpHeader& header)
{
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    header.fileSize = ReadU32(bytes + 2);
    header.pixelOffset = ReadU32(bytes + 10);
    header.width = static_cast<int32_t>(ReadU32(bytes + 18));
    header.height = static_cast<int32_t>(ReadU32(bytes + 22));
    header.bitCount = ReadU16(bytes + 28);
    return true;
}

int64_t BmpRowStride(int32_t width, uint16_t bitCount)
{
    const int64_t bytes = static_cast<int64_t>(width) * (bitCount / 8);
    return (bytes + 3) / 4 * 4;
}

TStatus ReadBmp(std::FILE* file, TBmpSideRange sides, TBmpHeader& header, TPixelBlock& pixels)
{
    uint8_t probe[kBmpProbeBytes];
    if (!ReadExactly(file, probe, sizeof probe) || !ParseBmpHeader(probe, header))
        return TStatus::Failure(TFault::kBadContent, "not a BMP file");
    if (header.bitCount != 24 && header.bitCount != 32)
        return TStatus::Failure(TFault::kBadDepth, std::to_string(header.bitCount) + " bits per pixel, not 24 or 32");
    if (header.width < sides.min || header.width > sides.max ||
        header.height < sides.min || header.height > sides.max)
        return TStatus::Failure(TFault::kBadSize, std::to_string(header.width) + " by " +
                                                      std::to_string(header.height) + " pixels is not an allowed size");

    if (fseeko(file, static_cast<off_t>(header.pixelOffset), SEEK_SET) != 0)
        return TStatus::Failure(TFault::kTruncated, "pixel data is incomplete");
    TPixelBlock block;
    if (!block.allocate(header.width, header.height))
        return TStatus::Failure(TFault::kNoMemory, "not enough memory");
    const bool complete = header.bitCount == 32
        ? ReadRows32(file, block)
        : ReadRows24(file, BmpRowStride(header.width, header.bitCount), block);
    if (!complete)
        return TStatus::Failure(TFault::kTruncated, "pixel data is incomplete");
    pixels = std::move(block);
    return TStatus::Success();
}
