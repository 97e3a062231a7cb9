#include "BmpReader.h"

#include "PictureCodec.h"
#include "RegularFile.h"

#include <bit>
#include <cstring>
#include <vector>

namespace {

// The reader's own finer kinds; callers see them as a TStatus fault and detail.
enum class BmpReadResult {
    Ok,
    NotBmp,          // does not start with "BM"
    ShortHeaders,    // ends inside the file or info header, or its masks
    OldHeader,       // OS/2 info header (12 or 64 bytes) or an unknown header size
    BadDepth,        // bits per pixel neither 24 nor 32 (palettes, RLE and 16 bits land here)
    BadCompression,  // 24 or 32 bits with a compression not read here
    BadMasks,        // bit-field masks whose set bits are not one run
    BadSize,         // width or height (its absolute value) outside the side range
    ShortPixels,     // the pixel block is not all there
    NoMemory,
};


constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kOs2CoreHeader = 12;
constexpr uint32_t kOs2ShortHeader = 16;
constexpr uint32_t kOs2Header = 64;
constexpr uint32_t kInfoHeader = 40;
constexpr uint32_t kInfoHeaderWithRgbMasks = 52;
constexpr uint32_t kInfoHeaderWithAlphaMask = 56;
constexpr uint32_t kMaxInfoHeader = 1024;  // V5 is 124; anything far beyond is not a BMP we know

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// One colour channel of a bit-field pixel: where its bits lie and how many.
struct TChannel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    uint8_t From(uint32_t pixel, uint8_t absent) const
    {
        if (bits == 0)
            return absent;
        const uint32_t value = (pixel & mask) >> shift;
        if (bits >= 8)
            return static_cast<uint8_t>(value >> (bits - 8));
        const uint32_t top = (1u << bits) - 1;
        return static_cast<uint8_t>((value * 255 + top / 2) / top);
    }
};

bool MakeChannel(uint32_t mask, TChannel& channel)
{
    channel = TChannel{};
    if (mask == 0)
        return true;
    channel.mask = mask;
    channel.shift = std::countr_zero(mask);
    const uint32_t run = mask >> channel.shift;
    if ((run & (run + 1)) != 0)
        return false;  // a gap between set bits
    channel.bits = std::popcount(run);
    return true;
}

bool UsesBitFields(const TBmpHeader& header)
{
    return header.compression == kBmpBitFields || header.compression == kBmpAlphaBitFields;
}

// The masks live in the info header from V2 on, and after a 40-byte header
// otherwise (three, or four with alpha bit fields).
BmpReadResult ParseMasks(const uint8_t* data, size_t size, TBmpHeader& header)
{
    const size_t at = kFileHeaderBytes + kInfoHeader;
    size_t count = 0;
    if (header.infoSize == kInfoHeader)
        count = header.compression == kBmpAlphaBitFields ? 4 : 3;
    else
        count = header.infoSize >= kInfoHeaderWithAlphaMask ? 4 : 3;
    if (size < at + count * 4)
        return BmpReadResult::ShortHeaders;
    for (size_t i = 0; i < count; ++i)
        header.masks[i] = ReadU32(data + at + i * 4);
    return BmpReadResult::Ok;
}

BmpReadResult ParseHeaders(const uint8_t* data, size_t size, TBmpHeader& header)
{
    if (size < 2 || data[0] != 'B' || data[1] != 'M')
        return BmpReadResult::NotBmp;
    if (size < kFileHeaderBytes + 4)
        return BmpReadResult::ShortHeaders;
    header.fileSize = ReadU32(data + 2);
    header.pixelOffset = ReadU32(data + 10);
    header.infoSize = ReadU32(data + 14);
    if (header.infoSize == kOs2CoreHeader) {
        if (size < kFileHeaderBytes + kOs2CoreHeader)
            return BmpReadResult::ShortHeaders;
        header.width = ReadU16(data + 18);
        header.height = ReadU16(data + 20);
        header.bitCount = ReadU16(data + 24);
        return BmpReadResult::OldHeader;
    }
    if (header.infoSize < kInfoHeader || header.infoSize == kOs2Header || header.infoSize > kMaxInfoHeader)
        return BmpReadResult::OldHeader;
    if (size < kFileHeaderBytes + header.infoSize)
        return BmpReadResult::ShortHeaders;
    header.width = static_cast<int32_t>(ReadU32(data + 18));
    header.height = static_cast<int32_t>(ReadU32(data + 22));
    header.bitCount = ReadU16(data + 28);
    header.compression = ReadU32(data + 30);
    if (header.bitCount == 32 && UsesBitFields(header))
        return ParseMasks(data, size, header);
    return BmpReadResult::Ok;
}

BmpReadResult CheckKind(const TBmpHeader& header, TChannel (&channels)[4])
{
    if (header.bitCount != 24 && header.bitCount != 32)
        return BmpReadResult::BadDepth;
    const bool plain = header.compression == kBmpRgb;
    if (header.bitCount == 24 && !plain)
        return BmpReadResult::BadCompression;
    if (header.bitCount == 32 && !plain && !UsesBitFields(header))
        return BmpReadResult::BadCompression;
    for (int i = 0; i < 4; ++i)
        if (!MakeChannel(header.masks[i], channels[i]))
            return BmpReadResult::BadMasks;
    return BmpReadResult::Ok;
}

int64_t AbsoluteHeight(const TBmpHeader& header) { return header.height < 0 ? -int64_t{header.height} : header.height; }

bool IsByteLayout(const TBmpHeader& header)
{
    if (!UsesBitFields(header))
        return true;
    return header.masks[0] == 0x00FF0000u && header.masks[1] == 0x0000FF00u && header.masks[2] == 0x000000FFu &&
           (header.masks[3] == 0xFF000000u || header.masks[3] == 0);
}

// Whether the file's fourth byte (or alpha mask) gives alpha at all.
bool CarriesAlpha(const TBmpHeader& header)
{
    return header.bitCount == 32 && (!UsesBitFields(header) || header.masks[3] != 0);
}

void ConvertRow24(const uint8_t* in, TBgra32* out, int32_t width)
{
    for (int32_t x = 0; x < width; ++x, in += 3)
        out[x] = TBgra32{in[0], in[1], in[2], 255};
}

void ConvertRowFields(const uint8_t* in, TBgra32* out, int32_t width, const TChannel (&channels)[4])
{
    for (int32_t x = 0; x < width; ++x, in += 4) {
        const uint32_t pixel = ReadU32(in);
        out[x] = TBgra32{channels[2].From(pixel, 0), channels[1].From(pixel, 0), channels[0].From(pixel, 0),
                         channels[3].From(pixel, 255)};
    }
}

void ReadRows(const uint8_t* pixelsIn, int64_t stride, const TBmpHeader& header, const TChannel (&channels)[4],
              TPixelBlock& block)
{
    const bool topDown = header.height < 0;
    const bool bytes = IsByteLayout(header);
    for (int32_t i = 0; i < block.height(); ++i) {
        const uint8_t* in = pixelsIn + static_cast<size_t>(stride) * static_cast<size_t>(i);
        TBgra32* out = block.row(topDown ? block.height() - 1 - i : i);
        if (header.bitCount == 24)
            ConvertRow24(in, out, block.width());
        else if (bytes)
            std::memcpy(out, in, static_cast<size_t>(block.width()) * sizeof(TBgra32));
        else
            ConvertRowFields(in, out, block.width(), channels);
    }
}

void SetAlpha(TPixelBlock& block, uint8_t alpha)
{
    TBgra32* p = block.data();
    for (size_t i = 0, n = block.pixelCount(); i < n; ++i)
        p[i].a = alpha;
}

// No alpha in the file, or alpha 0 everywhere (the fourth byte left at 0 by
// a program that meant none): the picture is opaque.
void SettleAlpha(const TBmpHeader& header, TPixelBlock& block)
{
    if (header.bitCount != 32)
        return;
    if (!CarriesAlpha(header)) {
        SetAlpha(block, 255);
        return;
    }
    const TBgra32* p = block.data();
    for (size_t i = 0, n = block.pixelCount(); i < n; ++i)
        if (p[i].a != 0)
            return;
    SetAlpha(block, 255);
}

std::string CompressionName(uint32_t compression)
{
    switch (compression) {
    case kBmpRgb: return "uncompressed";
    case kBmpRle8: return "RLE8 compressed";
    case kBmpRle4: return "RLE4 compressed";
    case kBmpBitFields: return "with bit fields";
    case 4: return "JPEG compressed";
    case 5: return "PNG compressed";
    case kBmpAlphaBitFields: return "with alpha bit fields";
    default: return "compression " + std::to_string(compression);
    }
}

std::string DescribeDepth(const TBmpHeader& header)
{
    std::string text = std::to_string(header.bitCount) + " bits per pixel";
    if (header.bitCount >= 1 && header.bitCount <= 8)
        text += " with a palette";
    if (header.compression != kBmpRgb)
        text += ", " + CompressionName(header.compression);
    return text + "; only 24 or 32 bits per pixel are read";
}

std::string DescribeOldHeader(const TBmpHeader& header)
{
    if (header.infoSize == kOs2CoreHeader)
        return "OS/2 BMP (12-byte header, " + std::to_string(header.bitCount) +
               " bits per pixel) is not read; only Windows BMP headers are";
    if (header.infoSize == kOs2ShortHeader || header.infoSize == kOs2Header)
        return "OS/2 BMP (" + std::to_string(header.infoSize) + "-byte header) is not read; only Windows BMP headers are";
    return "BMP info header of " + std::to_string(header.infoSize) + " bytes is not a known kind";
}

std::string DescribeBmpReadResult(BmpReadResult result, const TBmpHeader& header)
{
    switch (result) {
    case BmpReadResult::Ok: return "read";
    case BmpReadResult::NotBmp: return "not a BMP file";
    case BmpReadResult::ShortHeaders: return "BMP file ends inside its headers";
    case BmpReadResult::OldHeader: return DescribeOldHeader(header);
    case BmpReadResult::BadDepth: return DescribeDepth(header);
    case BmpReadResult::BadCompression:
        return std::to_string(header.bitCount) + " bits per pixel " + CompressionName(header.compression) +
               " is not read; only uncompressed pixels or 32-bit bit fields are";
    case BmpReadResult::BadMasks: return "BMP bit-field masks whose bits are not one run are not read";
    case BmpReadResult::BadSize:
        return std::to_string(header.width) + " by " + std::to_string(AbsoluteHeight(header)) +
               " pixels is not an allowed size";
    case BmpReadResult::ShortPixels: return "pixel data is incomplete";
    case BmpReadResult::NoMemory: return "not enough memory";
    }
    return "unreadable";
}

TFault FaultOf(BmpReadResult result)
{
    switch (result) {
    case BmpReadResult::Ok: return TFault::kNone;
    case BmpReadResult::NotBmp: return TFault::kBadContent;
    case BmpReadResult::ShortHeaders:
    case BmpReadResult::ShortPixels: return TFault::kTruncated;
    case BmpReadResult::OldHeader:
    case BmpReadResult::BadDepth:
    case BmpReadResult::BadCompression:
    case BmpReadResult::BadMasks: return TFault::kBadDepth;
    case BmpReadResult::BadSize: return TFault::kBadSize;
    case BmpReadResult::NoMemory: return TFault::kNoMemory;
    }
    return TFault::kFailed;
}

BmpReadResult ReadBmpKind(const uint8_t* data, size_t size, TBmpSideRange sides, TBmpHeader& header,
                          TPixelBlock& pixels)
{
    if (!data)
        size = 0;
    BmpReadResult result = ParseHeaders(data, size, header);
    if (result != BmpReadResult::Ok)
        return result;
    TChannel channels[4];
    result = CheckKind(header, channels);
    if (result != BmpReadResult::Ok)
        return result;
    const int64_t height = AbsoluteHeight(header);
    if (header.width < sides.min || header.width > sides.max || height < sides.min || height > sides.max)
        return BmpReadResult::BadSize;

    const int64_t stride = BmpRowStride(header.width, header.bitCount);
    const uint64_t needed = static_cast<uint64_t>(stride) * static_cast<uint64_t>(height);
    if (header.pixelOffset > size || size - header.pixelOffset < needed)
        return BmpReadResult::ShortPixels;
    TPixelBlock block;
    if (!block.allocate(header.width, static_cast<int32_t>(height)))
        return BmpReadResult::NoMemory;
    ReadRows(data + header.pixelOffset, stride, header, channels, block);
    SettleAlpha(header, block);
    pixels = std::move(block);
    return BmpReadResult::Ok;
}

}  // namespace

int64_t BmpRowStride(int32_t width, uint16_t bitCount)
{
    const int64_t bytes = static_cast<int64_t>(width) * (bitCount / 8);
    return (bytes + 3) / 4 * 4;
}

TStatus ReadBmp(const uint8_t* data, size_t size, TBmpSideRange sides, TBmpHeader& header, TPixelBlock& pixels)
{
    const BmpReadResult result = ReadBmpKind(data, size, sides, header, pixels);
    if (result == BmpReadResult::Ok)
        return TStatus::Success();
    return TStatus::Failure(FaultOf(result), DescribeBmpReadResult(result, header));
}

TStatus ReadBmpFile(const std::filesystem::path& path, TBmpSideRange sides, TBmpHeader& header, TPixelBlock& pixels)
{
    std::vector<uint8_t> bytes;
    const TStatus read = ReadRegularFile(path, kMaxEncodedFileBytes, bytes);
    if (!read)
        return read;
    return ReadBmp(bytes.data(), bytes.size(), sides, header, pixels);
}
