/*
 * Turns BMP bytes into a pixel block through ReadWith, which drawings and pictures share and
 * TBmpRules steers. Headers are parsed first, then the kind is accepted or refused, masks become
 * channels and the sides are checked; only then are palette and pixels read. Uncompressed rows go
 * through TRowReader and RLE data through TRleDecoder, and both routes use the same palette and
 * place rows with RasterRow. Alpha is settled last, over the finished block. Later steps shift,
 * index and allocate on the strength of earlier checks, so the order matters.
 */
#include "BmpReader.h"

#include "PictureBudget.h"
#include "PictureCodec.h"
#include "RegularFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The info header follows at once, so file offset 14 is offset 0 of the `info +` reads below.
constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kOs2CoreHeader = 12;
constexpr uint32_t kOs2ShortHeader = 16;
constexpr uint32_t kOs2Header = 64;
constexpr uint32_t kInfoHeader = 40;
constexpr uint32_t kInfoHeaderWithRgbMasks = 52;
constexpr uint32_t kInfoHeaderWithAlphaMask = 56;
constexpr uint32_t kV5Header = 124;
constexpr uint32_t kMaxInfoHeader = 1024;  // V5 is 124; anything far beyond is not a BMP we know
// OS/2 2.x reuses two compression codes for its own schemes.
constexpr uint32_t kOs2Huffman = 3;
// 4 is also kBmpJpeg and 3 is also kBmpBitFields, so a compression code can't be understood
// without asking IsOs2 first.
constexpr uint32_t kOs2Rle24 = 4;

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Building the value byte by byte needs no alignment and gives the same result on any host: the
// bytes 28 00 00 00 read as 40.
uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// These three sort refusals into faults a caller can tell apart: bytes that are missing, a kind
// that is not supported, and data that contradicts itself.
TStatus Truncated(std::string detail) { return TStatus::Failure(TFault::kTruncated, std::move(detail)); }
TStatus KindNotRead(std::string detail) { return TStatus::Failure(TFault::kBadDepth, std::move(detail)); }
TStatus Broken(std::string detail) { return TStatus::Failure(TFault::kBadContent, std::move(detail)); }

std::string Hex(uint32_t value)
{
    // Room for "0x", eight digits and the closing zero: 11 characters at most.
    char text[12];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// One colour channel of a bit-field pixel: where its bits lie and how many.
struct TChannel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // Scales the channel to a byte. `absent` is the answer for a channel without a mask: callers
    // pass 0 for colours and 255 for alpha, so a missing alpha mask gives opaque pixels.
    uint8_t From(uint32_t pixel, uint8_t absent) const
    {
        if (bits == 0)
            return absent;
        const uint32_t value = (pixel & mask) >> shift;
        // Wide channels keep their top eight bits: 10 bits at 1023 give 1023 >> 2 = 255. Taking
        // them here also keeps the shift by `bits` below under 8, where a 32-bit channel would
        // make it undefined.
        if (bits >= 8)
            return static_cast<uint8_t>(value >> (bits - 8));
        // Narrow channels are stretched with rounding, so that full scale reaches 255. With 5 bits
        // top is 31: 31 gives (7905 + 15) / 31 = 255, and 16 gives (4080 + 15) / 31 = 132.
        const uint32_t top = (1u << bits) - 1;
        return static_cast<uint8_t>((value * 255 + top / 2) / top);
    }
};

// False only for a mask with gaps. An empty mask is accepted as a channel of 0 bits, which From
// answers with its `absent` value.
bool MakeChannel(uint32_t mask, TChannel& channel)
{
    channel = TChannel{};
    // Must come before the shift: countr_zero(0) is 32, and shifting a 32-bit value by 32 is
    // undefined.
    if (mask == 0)
        return true;
    channel.mask = mask;
    channel.shift = std::countr_zero(mask);
    // Moved down to bit 0, an unbroken run is one less than a power of two, so adding 1 clears all
    // its bits. 0x7C00 becomes 0x1F, and 0x1F & 0x20 is 0; a run of 5 (binary 101) gives 5 & 6 = 4
    // and is refused. A full 32-bit mask wraps to 0 and passes.
    const uint32_t run = mask >> channel.shift;
    if ((run & (run + 1)) != 0)
        return false;  // a gap between set bits
    channel.bits = std::popcount(run);
    return true;
}

// Judges by header size alone. 40, 52 and 56 lie within the OS/2 range but are Windows sizes, so
// they are taken out; anything above 64 counts as Windows.
bool IsOs2(const TBmpHeader& header)
{
    return header.infoSize == kOs2CoreHeader ||
           (header.infoSize >= kOs2ShortHeader && header.infoSize <= kOs2Header && header.infoSize != kInfoHeader &&
            header.infoSize != kInfoHeaderWithRgbMasks && header.infoSize != kInfoHeaderWithAlphaMask);
}

// The OS/2 test is essential, because code 3 in an OS/2 header means Huffman, and no masks must be
// looked for there.
bool UsesBitFields(const TBmpHeader& header)
{
    return !IsOs2(header) && (header.compression == kBmpBitFields || header.compression == kBmpAlphaBitFields);
}

// The lower bound keeps out depth 0, which embedded JPEG and PNG data may state.
bool IsPaletted(const TBmpHeader& header) { return header.bitCount >= 1 && header.bitCount <= 8; }

// Where the masks of a 40-byte header end: the palette starts there.
size_t MasksAfterHeader(const TBmpHeader& header)
{
    if (header.infoSize != kInfoHeader || !UsesBitFields(header))
        return 0;
    return header.compression == kBmpAlphaBitFields ? 16 : 12;
}

// The masks live in the info header from V2 on, and after a 40-byte header
// otherwise (three, or four with alpha bit fields).
TStatus ParseMasks(const uint8_t* data, size_t size, TBmpHeader& header)
{
    // One offset, 54, serves both layouts: it is the first byte after a 40-byte header, and also
    // where the masks lie inside a longer one.
    const size_t at = kFileHeaderBytes + kInfoHeader;
    size_t count = 0;
    if (header.infoSize == kInfoHeader)
        count = header.compression == kBmpAlphaBitFields ? 4 : 3;
    else
        count = header.infoSize >= kInfoHeaderWithAlphaMask ? 4 : 3;
    // Needed for the 40-byte header, whose masks lie beyond the bytes ParseHeaders has checked.
    // With three masks the file must have at least 54 + 12 = 66 bytes.
    if (size < at + count * 4)
        return Truncated("BMP file ends inside its headers");
    for (size_t i = 0; i < count; ++i)
        header.masks[i] = ReadU32(data + at + i * 4);
    return TStatus::Success();
}

// Fills the header from the file and refuses only what can't be parsed; whether the kind is
// readable is left to the Check functions. Each size test comes before the reads that depend on
// it.
TStatus ParseHeaders(const uint8_t* data, size_t size, TBmpHeader& header)
{
    // The signature is judged before the length, so a short file of another type is reported as
    // not a BMP, while a bare "BM" is reported as truncated.
    if (size < 2 || data[0] != 'B' || data[1] != 'M')
        return Broken("not a BMP file");
    // 18 bytes are enough for the file header and the info header's own size field, which decides
    // how much more is required.
    if (size < kFileHeaderBytes + 4)
        return Truncated("BMP file ends inside its headers");
    header.fileSize = ReadU32(data + 2);
    header.pixelOffset = ReadU32(data + 10);
    header.infoSize = ReadU32(data + 14);
    // Sizes 13 to 15 match neither OS/2 layout. The upper bound also keeps the header size small
    // in the offset sums made from it later.
    if (header.infoSize < kOs2CoreHeader || header.infoSize > kMaxInfoHeader ||
        (header.infoSize > kOs2CoreHeader && header.infoSize < kOs2ShortHeader))
        return KindNotRead("BMP info header of " + std::to_string(header.infoSize) + " bytes is not a known kind");
    if (size < kFileHeaderBytes + header.infoSize)
        return Truncated("BMP file ends inside its headers");
    const uint8_t* info = data + kFileHeaderBytes;
    // The 12-byte header has 16-bit unsigned sides, so its height can't be negative and its rows
    // are always bottom-up. It has no compression or colour count field.
    if (header.infoSize == kOs2CoreHeader) {
        header.width = ReadU16(info + 4);
        header.height = ReadU16(info + 6);
        header.bitCount = ReadU16(info + 10);
        return TStatus::Success();
    }
    header.width = static_cast<int32_t>(ReadU32(info + 4));
    header.height = static_cast<int32_t>(ReadU32(info + 8));
    header.bitCount = ReadU16(info + 14);
    // A short OS/2 header leaves the rest at 0: uncompressed, every colour.
    if (header.infoSize >= 20)
        header.compression = ReadU32(info + 16);
    if (header.infoSize >= 36)
        header.coloursUsed = ReadU32(info + 32);
    // Masks are read for these two depths only; the other depths don't decode through channels.
    if ((header.bitCount == 16 || header.bitCount == 32) && UsesBitFields(header))
        return ParseMasks(data, size, header);
    return TStatus::Success();
}

std::string CompressionName(uint32_t compression)
{
    switch (compression) {
    case kBmpRgb: return "uncompressed";
    case kBmpRle8: return "RLE8 compressed";
    case kBmpRle4: return "RLE4 compressed";
    case kBmpBitFields: return "with bit fields";
    case kBmpJpeg: return "JPEG compressed";
    case kBmpPng: return "PNG compressed";
    case kBmpAlphaBitFields: return "with alpha bit fields";
    default: return "compression " + std::to_string(compression);
    }
}

// The outline tool's rule, worded as it always was.
TStatus CheckDrawingKind(const TBmpHeader& header)
{
    if (IsOs2(header)) {
        if (header.infoSize == kOs2CoreHeader)
            return KindNotRead("OS/2 BMP (12-byte header, " + std::to_string(header.bitCount) +
                               " bits per pixel) is not read; only Windows BMP headers are");
        return KindNotRead("OS/2 BMP (" + std::to_string(header.infoSize) +
                           "-byte header) is not read; only Windows BMP headers are");
    }
    if (header.bitCount != 24 && header.bitCount != 32) {
        std::string text = std::to_string(header.bitCount) + " bits per pixel";
        if (IsPaletted(header))
            text += " with a palette";
        if (header.compression != kBmpRgb)
            text += ", " + CompressionName(header.compression);
        return KindNotRead(text + "; only 24 or 32 bits per pixel are read");
    }
    const bool plain = header.compression == kBmpRgb;
    // Bit fields are accepted at 32 bits only; 24-bit pixels must be uncompressed, since their
    // rows are read as plain byte triples.
    if (!plain && (header.bitCount == 24 || !UsesBitFields(header)))
        return KindNotRead(std::to_string(header.bitCount) + " bits per pixel " + CompressionName(header.compression) +
                           " is not read; only uncompressed pixels or 32-bit bit fields are");
    return TStatus::Success();
}

// Pairs each compression with the depths it can describe, so RLE8 at 4 bits is refused here and
// the RLE decoder can choose its mode from the bit depth alone.
bool CompressionFits(const TBmpHeader& header)
{
    switch (header.compression) {
    case kBmpRgb: return header.bitCount != 0;
    case kBmpRle8: return header.bitCount == 8;
    case kBmpRle4: return header.bitCount == 4;
    case kBmpBitFields:
    case kBmpAlphaBitFields: return header.bitCount == 16 || header.bitCount == 32;
    default: return false;
    }
}

// Picks the most exact reason first and ends with the general mismatch. After success the depth is
// one that TRowReader handles, which lets its default case mean 64 bits.
TStatus CheckPictureKind(const TBmpHeader& header)
{
    const uint16_t bits = header.bitCount;
    // Depth 0 is let through for JPEG and PNG so that the later test can name the embedded format
    // instead of complaining about the depth.
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32 && bits != 64 &&
        !(bits == 0 && (header.compression == kBmpJpeg || header.compression == kBmpPng)))
        return KindNotRead(std::to_string(bits) + " bits per pixel is not a BMP depth");
    if (IsOs2(header) && header.compression == kOs2Huffman && bits == 1)
        return KindNotRead("OS/2 BMP with Huffman 1D compression is not read");
    // Must precede the JPEG test, since an OS/2 file with code 4 would otherwise be reported as
    // holding JPEG data.
    if (IsOs2(header) && header.compression == kOs2Rle24 && bits == 24)
        return KindNotRead("OS/2 BMP with RLE24 compression is not read");
    if (header.compression == kBmpJpeg || header.compression == kBmpPng)
        return KindNotRead("BMP holding " + std::string(header.compression == kBmpJpeg ? "JPEG" : "PNG") +
                           " data (a printer format) is not read");
    if (!CompressionFits(header))
        return KindNotRead(std::to_string(bits) + " bits per pixel " + CompressionName(header.compression) +
                           " is not a kind of BMP");
    return TStatus::Success();
}

// Masks that are one run of bits each, inside the pixel, apart from one
// another, and that give some colour at all.
TStatus MakeChannels(const TBmpHeader& header, TChannel (&channels)[4], bool pictureRules)
{
    static constexpr const char* kNames[4] = {"red", "green", "blue", "alpha"};
    // Bits above the pixel can never be set, so for pictures they are cut from the masks: at 16
    // bits a mask of 0xFFFF7C00 counts as 0x7C00. Depth 32 is handled apart because 1u << 32 is
    // undefined.
    const uint32_t inPixel = header.bitCount >= 32 ? 0xFFFFFFFFu : (1u << header.bitCount) - 1;
    for (int i = 0; i < 4; ++i) {
        if (!MakeChannel(header.masks[i] & (pictureRules ? inPixel : 0xFFFFFFFFu), channels[i]))
            return KindNotRead("BMP bit-field masks whose bits are not one run are not read");
    }
    // Drawings stop here and are held only to the one-run rule. Depths without bit fields also
    // stop, as their masks are empty or set by SetFiveFiveFive.
    if (!pictureRules || !UsesBitFields(header))
        return TStatus::Success();
    // Alpha is left out on purpose: a file with only an alpha mask would have no colour to show.
    if ((channels[0].mask | channels[1].mask | channels[2].mask) == 0)
        return KindNotRead("BMP bit-field masks select no bits of the pixel");
    // Compares each pair once. Red 0x7C00 with green 0x07E0 share bit 10 and are refused, with
    // both masks in the message.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (channels[i].mask & channels[j].mask)
                return KindNotRead(std::string("BMP bit-field masks overlap: ") + kNames[i] + " " +
                                   Hex(channels[i].mask) + ", " + kNames[j] + " " + Hex(channels[j].mask));
    return TStatus::Success();
}

// 16 bits without masks are 5 bits a colour, the top bit unused.
void SetFiveFiveFive(TBmpHeader& header)
{
    // The alpha mask stays as it is, so with none given the unused top bit has no effect: 0x7FFF
    // becomes opaque white.
    header.masks[0] = 0x7C00;
    header.masks[1] = 0x03E0;
    header.masks[2] = 0x001F;
}

// Widened before negation, because -2147483648 has no positive counterpart in 32 bits.
int64_t AbsoluteHeight(const TBmpHeader& header) { return header.height < 0 ? -int64_t{header.height} : header.height; }

// The palette: where it starts, and as many entries as the header asks for
// that lie before the pixels (some writers count more than they store).
TStatus ReadPalette(const uint8_t* data, size_t size, const TBmpHeader& header, std::vector<TBgra32>& palette)
{
    // The 12-byte header goes with three-byte entries (blue, green, red); the others have a fourth
    // byte, which is ignored.
    const size_t entryBytes = header.infoSize == kOs2CoreHeader ? 3 : 4;
    const size_t start = kFileHeaderBytes + header.infoSize + MasksAfterHeader(header);
    const size_t most = size_t{1} << header.bitCount;
    // 0 means the full palette for the depth, and a larger count than the depth can address is cut
    // to it, so 300 at 8 bits becomes 256.
    size_t count = header.coloursUsed == 0 || header.coloursUsed > most ? most : header.coloursUsed;
    // With four-byte entries starting at 54 and pixels at 118, only (118 - 54) / 4 = 16 entries
    // fit, even if 256 were asked for. A pixel offset before the palette's start gives no such
    // limit.
    if (header.pixelOffset >= start && (header.pixelOffset - start) / entryBytes < count)
        count = (header.pixelOffset - start) / entryBytes;
    if (count == 0)
        return Broken("BMP of " + std::to_string(header.bitCount) + " bits per pixel has no palette");
    // Comparing start first keeps the subtraction from wrapping below zero.
    if (start > size || (size - start) / entryBytes < count)
        return Truncated("BMP file ends inside its palette");
    palette.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + start + i * entryBytes;
        palette[i] = TBgra32{entry[0], entry[1], entry[2], 255};
    }
    return TStatus::Success();
}

// The row is counted in file order, so row 0 is the bottom line of a bottom-up picture.
TStatus IndexPastPalette(uint32_t index, size_t colours, int64_t row)
{
    return Broken("palette index " + std::to_string(index) + " in row " + std::to_string(row) +
                  " is past the palette's " + std::to_string(colours) + " colours");
}

// 64-bit pixels hold linear light as signed 2.13 fixed point; the table
// brings every value from 0 to 1.0 to the sRGB byte.
std::array<uint8_t, 8193> LinearToSrgbTable()
{
    std::array<uint8_t, 8193> table{};
    for (size_t i = 0; i < table.size(); ++i) {
        const double v = static_cast<double>(i) / 8192.0;
        const double encoded = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
        table[i] = static_cast<uint8_t>(std::lround(encoded * 255.0));
    }
    return table;
}

// Values below 0 or above 1.0 are clamped first, which also keeps the table index in range.
// Without a table the value is scaled linearly with rounding, so 4096 gives 128; alpha takes this
// path because it is not light.
uint8_t FromFixed(const uint8_t* p, const std::array<uint8_t, 8193>* srgb)
{
    const auto value = static_cast<int16_t>(ReadU16(p));
    const int clamped = value < 0 ? 0 : (value > 8192 ? 8192 : value);
    if (srgb)
        return (*srgb)[static_cast<size_t>(clamped)];
    return static_cast<uint8_t>((clamped * 255 + 4096) / 8192);
}

// Decodes one stored row at a time. It holds references and a pointer to the caller's header,
// channels, palette and table, so these must outlive it.
struct TRowReader {
    const TBmpHeader& header;
    const TChannel (&channels)[4];
    const std::vector<TBgra32>& palette;
    const std::array<uint8_t, 8193>* srgb;  // 64 bits only
    bool byteLayout;                        // 32 bits with blue, green, red, alpha bytes

    // False, with the offending index, for a palette index past the palette.
    bool Row(const uint8_t* in, TBgra32* out, int32_t width, uint32_t& badIndex) const
    {
        switch (header.bitCount) {
        case 1:
        case 2:
        case 4:
        case 8: return IndexedRow(in, out, width, badIndex);
        case 16:
            for (int32_t x = 0; x < width; ++x)
                out[x] = FromFields(ReadU16(in + 2 * x));
            return true;
        case 24:
            for (int32_t x = 0; x < width; ++x, in += 3)
                out[x] = TBgra32{in[0], in[1], in[2], 255};
            return true;
        case 32:
            if (byteLayout) {
                // Relies on TBgra32 being four bytes in the file's own order. The fourth byte is
                // copied as it stands, and SettleAlpha decides afterwards whether it counts.
                std::memcpy(out, in, static_cast<size_t>(width) * sizeof(TBgra32));
            } else {
                for (int32_t x = 0; x < width; ++x)
                    out[x] = FromFields(ReadU32(in + 4 * x));
            }
            return true;
        default:  // 64
            for (int32_t x = 0; x < width; ++x, in += 8)
                out[x] = TBgra32{FromFixed(in, srgb), FromFixed(in + 2, srgb), FromFixed(in + 4, srgb),
                                 FromFixed(in + 6, nullptr)};
            return true;
        }
    }

    TBgra32 FromFields(uint32_t pixel) const
    {
        return TBgra32{channels[2].From(pixel, 0), channels[1].From(pixel, 0), channels[0].From(pixel, 0),
                       channels[3].From(pixel, 255)};
    }

    bool IndexedRow(const uint8_t* in, TBgra32* out, int32_t width, uint32_t& badIndex) const
    {
        const int bits = header.bitCount;
        const int perByte = 8 / bits;
        const uint32_t top = (1u << bits) - 1;
        for (int32_t x = 0; x < width; ++x) {
            // The leftmost pixel lies in the highest bits. At 4 bits x = 0 shifts by 4 and x = 1
            // by 0; at 1 bit x = 9 reads the second byte shifted by 6.
            const int shift = 8 - bits * (x % perByte + 1);
            const uint32_t index = (uint32_t{in[x / perByte]} >> shift) & top;
            // The palette may be shorter than the depth allows, so an index that fits its bits can
            // still be out of range.
            if (index >= palette.size()) {
                badIndex = index;
                return false;
            }
            out[x] = palette[index];
        }
        return true;
    }
};

// Whether the 32-bit pixels can be copied as they are.
bool IsByteLayout(const TBmpHeader& header)
{
    if (header.bitCount != 32)
        return false;
    if (!UsesBitFields(header))
        return true;
    // An alpha mask of 0 still allows the plain copy: CarriesAlpha is then false, so SettleAlpha
    // overwrites the copied fourth bytes with 255.
    return header.masks[0] == 0x00FF0000u && header.masks[1] == 0x0000FF00u && header.masks[2] == 0x000000FFu &&
           (header.masks[3] == 0xFF000000u || header.masks[3] == 0);
}

// Whether the fourth byte, the alpha mask or the 64-bit alpha gives alpha at all.
bool CarriesAlpha(const TBmpHeader& header, const TChannel (&channels)[4])
{
    if (header.bitCount == 64)
        return true;
    if (header.bitCount == 32 && !UsesBitFields(header))
        return true;
    return (header.bitCount == 16 || header.bitCount == 32) && channels[3].bits > 0;
}

void SetAlpha(TPixelBlock& block, uint8_t alpha)
{
    TBgra32* p = block.data();
    for (size_t i = 0, n = block.pixelCount(); i < n; ++i)
        p[i].a = alpha;
}

// No alpha in the file, or alpha 0 everywhere (the fourth byte left at 0 by
// a program that meant none): the picture is opaque. True when alpha stays.
bool SettleAlpha(bool carriesAlpha, TPixelBlock& block)
{
    if (carriesAlpha) {
        const TBgra32* p = block.data();
        for (size_t i = 0, n = block.pixelCount(); i < n; ++i)
            if (p[i].a != 0)
                return true;
    }
    SetAlpha(block, 255);
    return false;
}

// Rows as stored, first row of the file first, to the raster's row.
int32_t RasterRow(const TBmpHeader& header, int32_t fileRow, int32_t height)
{
    // Raster row 0 is the bottom, as in a bottom-up file, so only top-down rows are turned: with
    // height 10, file row 0 goes to raster row 9.
    return header.height < 0 ? height - 1 - fileRow : fileRow;
}

TStatus ReadUncompressed(const uint8_t* data, size_t size, const TBmpHeader& header, const TRowReader& reader,
                         int32_t width, int32_t height, TPixelBlock& block)
{
    const int64_t stride = BmpRowStride(width, header.bitCount);
    const uint64_t needed = static_cast<uint64_t>(stride) * static_cast<uint64_t>(height);
    // The offset is compared first so that the subtraction can't wrap. The last row's padding
    // counts as required too.
    if (header.pixelOffset > size || size - header.pixelOffset < needed)
        return Truncated("pixel data is incomplete");
    if (!block.allocate(width, height))
        return TStatus::Failure(TFault::kNoMemory, "not enough memory");
    const uint8_t* pixels = data + header.pixelOffset;
    for (int32_t i = 0; i < height; ++i) {
        uint32_t badIndex = 0;
        if (!reader.Row(pixels + static_cast<size_t>(stride) * static_cast<size_t>(i),
                        block.row(RasterRow(header, i, height)), width, badIndex)) {
            // Gives up the half-filled block, so a failed read leaves no partial picture behind.
            block.release();
            return IndexPastPalette(badIndex, reader.palette.size(), i);
        }
    }
    return TStatus::Success();
}

// RLE8 and RLE4: runs of one index (two alternating ones for RLE4), runs of
// literal indexes, and escapes that end a row or the picture or move ahead.
// Pixels never written stay transparent (the block starts zeroed).
class TRleDecoder {
public:
    // Keeps references to the header, palette and block. The block must already be allocated,
    // since Run takes the picture's sides from it.
    TRleDecoder(const uint8_t* in, size_t size, const TBmpHeader& header, const std::vector<TBgra32>& palette,
                TPixelBlock& block)
        : in_(in), size_(size), header_(header), palette_(palette), block_(block), rle4_(header.bitCount == 4)
    {
    }

    // Reads two-byte codes until the rows run out or the end code comes. A full row does not
    // advance by itself: an end-of-row code or a move must do it, and further pixels before that
    // are refused.
    TStatus Run()
    {
        const int32_t width = block_.width();
        const int32_t height = block_.height();
        while (row_ < height) {
            // at_ never exceeds size_, here and below, so the difference is the number of bytes
            // left.
            if (size_ - at_ < 2)
                return Ended(width, height);
            const uint8_t count = in_[at_];
            const uint8_t value = in_[at_ + 1];
            at_ += 2;
            if (count > 0) {
                if (count > width - x_)
                    return PastRow();
                // RLE4 alternates the two halves of the byte, high half first: count 5 with value
                // 0x12 writes 1, 2, 1, 2, 1.
                for (int i = 0; i < count; ++i)
                    if (!Put(rle4_ ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value))
                        return BadIndex();
                continue;
            }
            if (value == 0) {  // end of the row
                // Ending a row early leaves pixels unwritten, which must be remembered because
                // they make the picture partly transparent.
                skipped_ = skipped_ || x_ < width;
                ++row_;
                x_ = 0;
            } else if (value == 1) {  // end of the picture
                // Rows above the current one, or the rest of this one, remain unwritten.
                skipped_ = skipped_ || row_ < height - 1 || x_ < width;
                return TStatus::Success();
            } else if (value == 2) {  // move right and up
                if (size_ - at_ < 2)
                    return Truncated("RLE data ends inside a move");
                const int32_t right = in_[at_];
                const int32_t up = in_[at_ + 1];
                at_ += 2;
                // A move may land exactly on the right edge or just after the last row; the latter
                // ends the loop. Anything beyond would make Put write outside the block.
                if (right > width - x_ || up > height - row_)
                    return Broken("RLE move past the edge of the picture in row " + std::to_string(row_));
                // A move counts as skipping even if nothing is written after it.
                skipped_ = skipped_ || right > 0 || up > 0;
                x_ += right;
                // The column is kept when moving up; only an end-of-row code sets it back to 0.
                row_ += up;
            } else if (TStatus literal = Literal(value); !literal) {
                return literal;
            }
        }
        return TStatus::Success();
    }

    bool skipped() const { return skipped_; }

private:
    // Copies `count` indexes straight from the data. Run has already used 0, 1 and 2 as escapes,
    // so count is at least 3.
    TStatus Literal(int32_t count)
    {
        if (count > block_.width() - x_)
            return PastRow();
        // RLE4 packs two indexes in a byte and rounds up: 5 indexes take 3 bytes.
        const size_t bytes = rle4_ ? (static_cast<size_t>(count) + 1) / 2 : static_cast<size_t>(count);
        if (size_ - at_ < bytes)
            return Truncated("RLE data ends inside a run");
        for (int32_t i = 0; i < count; ++i) {
            const uint8_t byte = in_[at_ + static_cast<size_t>(rle4_ ? i / 2 : i)];
            if (!Put(rle4_ ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte))
                return BadIndex();
        }
        at_ += bytes + (bytes & 1);  // runs are padded to whole 16-bit words
        // The padding byte may be missing at the very end of the data; without this limit at_
        // would pass size_ and the next subtraction would wrap.
        at_ = std::min(at_, size_);
        return TStatus::Success();
    }

    // Writes one pixel and steps right. It checks the index but not the column: both callers
    // compare the whole run with the room left in the row first.
    bool Put(uint32_t index)
    {
        if (index >= palette_.size()) {
            badIndex_ = index;
            return false;
        }
        block_.row(RasterRow(header_, row_, block_.height()))[x_++] = palette_[index];
        return true;
    }

    // Data may end without the end-of-picture code once the last row is full.
    TStatus Ended(int32_t width, int32_t height)
    {
        if (row_ >= height || (row_ == height - 1 && x_ == width))
            return TStatus::Success();
        return Truncated("RLE data ends in row " + std::to_string(row_) + " of " + std::to_string(height));
    }

    TStatus PastRow() const { return Broken("RLE run past the end of row " + std::to_string(row_)); }
    TStatus BadIndex() const { return IndexPastPalette(badIndex_, palette_.size(), row_); }

    const uint8_t* in_;
    size_t size_;
    size_t at_ = 0;
    const TBmpHeader& header_;
    const std::vector<TBgra32>& palette_;
    TPixelBlock& block_;
    bool rle4_;
    int32_t x_ = 0;
    int32_t row_ = 0;  // in file order
    uint32_t badIndex_ = 0;
    bool skipped_ = false;
};

TStatus ReadRle(const uint8_t* data, size_t size, const TBmpHeader& header, const std::vector<TBgra32>& palette,
                int32_t width, int32_t height, TPixelBlock& block, bool& skipped)
{
    if (header.pixelOffset > size)
        return Truncated("pixel data is incomplete");
    if (!block.allocate(width, height))
        return TStatus::Failure(TFault::kNoMemory, "not enough memory");
    // The decoder sees only the bytes from the pixel offset on, so its positions count from there.
    TRleDecoder decoder(data + header.pixelOffset, size - header.pixelOffset, header, palette, block);
    TStatus status = decoder.Run();
    if (!status) {
        block.release();
        return status;
    }
    skipped = decoder.skipped();
    return status;
}

// A V5 header's profile, stored at an offset from the info header's start.
void TakeEmbeddedProfile(const uint8_t* data, size_t size, const TBmpHeader& header, std::vector<uint8_t>& profile)
{
    constexpr uint32_t kProfileEmbedded = 0x4D424544;  // 'MBED'
    // The size test also covers the reads below: the profile fields end at byte 120 of a header
    // that ParseHeaders has found to be complete.
    if (header.infoSize < kV5Header)
        return;
    const uint8_t* info = data + kFileHeaderBytes;
    if (ReadU32(info + 56) != kProfileEmbedded)
        return;
    // The sum is made in 64 bits so that a large stated offset can't wrap round to a small one.
    const uint64_t at = kFileHeaderBytes + uint64_t{ReadU32(info + 112)};
    const uint64_t length = ReadU32(info + 116);
    // A profile that is empty or not wholly inside the file is passed over, and the picture still
    // loads.
    if (length == 0 || at > size || size - at < length)
        return;
    try {
        profile.assign(data + at, data + at + length);
    } catch (const std::bad_alloc&) {
        profile.clear();  // the picture loads without it
    }
}

struct TBmpRules {
    bool everyKind;        // pictures; otherwise the drawings' 24 and 32 bits
    TBmpSideRange sides;   // drawings only; pictures have the budget
};

// The one path for both kinds of input. Its callers hand in a local picture, so whatever is left
// in it after a failure never reaches theirs.
TStatus ReadWith(const uint8_t* data, size_t size, TBmpRules rules, TBmpHeader& header, TDecodedPicture& picture)
{
    // A null pointer is treated as an empty file and fails the signature test without being read.
    if (!data)
        size = 0;
    TStatus status = ParseHeaders(data, size, header);
    if (!status)
        return status;
    status = rules.everyKind ? CheckPictureKind(header) : CheckDrawingKind(header);
    if (!status)
        return status;
    // Has to come before MakeChannels, which builds the channels from these masks.
    if (header.bitCount == 16 && !UsesBitFields(header))
        SetFiveFiveFive(header);
    TChannel channels[4];
    status = MakeChannels(header, channels, rules.everyKind);
    if (!status)
        return status;

    const int64_t height = AbsoluteHeight(header);
    if (rules.everyKind) {
        // Tested before the casts below, where a negative width would turn into a huge unsigned
        // number.
        if (header.width < 1 || height < 1)
            return TStatus::Failure(TFault::kBadSize, std::to_string(header.width) + " by " + std::to_string(height) +
                                                          " pixels is not a picture's size");
        if (!FitsPictureBudget(uint64_t(header.width), uint64_t(height)))
            return PictureTooLarge(uint64_t(header.width), uint64_t(height));
    } else if (header.width < rules.sides.min || header.width > rules.sides.max || height < rules.sides.min ||
               height > rules.sides.max) {
        return TStatus::Failure(TFault::kBadSize, std::to_string(header.width) + " by " + std::to_string(height) +
                                                      " pixels is not an allowed size");
    }

    std::vector<TBgra32> palette;
    if (IsPaletted(header) && !(status = ReadPalette(data, size, header, palette)))
        return status;
    // Computed for 64-bit pictures only, which are the only ones whose reader gets a pointer to
    // it.
    std::array<uint8_t, 8193> srgb{};
    if (header.bitCount == 64)
        srgb = LinearToSrgbTable();
    const TRowReader reader{header, channels, palette, header.bitCount == 64 ? &srgb : nullptr, IsByteLayout(header)};

    const auto rows = static_cast<int32_t>(height);
    bool skipped = false;
    status = header.compression == kBmpRle8 || header.compression == kBmpRle4
                 ? ReadRle(data, size, header, palette, header.width, rows, picture.pixels, skipped)
                 : ReadUncompressed(data, size, header, reader, header.width, rows, picture.pixels);
    if (!status)
        return status;
    // The order of the two operands matters. When RLE skipped pixels, SettleAlpha must not run, or
    // it would make them opaque, as palette pictures carry no alpha of their own. In every other
    // case it has to run, since it is what fills in 255.
    picture.hasAlpha = skipped || SettleAlpha(CarriesAlpha(header, channels), picture.pixels);
    if (rules.everyKind)
        TakeEmbeddedProfile(data, size, header, picture.iccProfile);
    return status;
}

}  // namespace

int64_t BmpRowStride(int32_t width, uint16_t bitCount)
{
    // Multiplied in 64 bits, as width times depth can pass 32. A 24-bit row of 3 pixels has 72
    // bits, and (72 + 31) / 32 * 4 gives 12 bytes: 9 of pixels and 3 of padding.
    const int64_t bits = static_cast<int64_t>(width) * bitCount;
    return (bits + 31) / 32 * 4;
}

TStatus ReadBmp(const uint8_t* data, size_t size, TBmpSideRange sides, TBmpHeader& header, TPixelBlock& pixels)
{
    TDecodedPicture picture;
    TStatus status = ReadWith(data, size, TBmpRules{false, sides}, header, picture);
    // Moved over only on success, which keeps the caller's block untouched by a failed read.
    // `header` is filled directly, so it can change even then.
    if (status)
        pixels = std::move(picture.pixels);
    return status;
}

TStatus ReadBmpFile(const std::filesystem::path& path, TBmpSideRange sides, TBmpHeader& header, TPixelBlock& pixels)
{
    std::vector<uint8_t> bytes;
    // The size limit applies before any parsing, and on failure `header` and `pixels` are both
    // left alone.
    const TStatus read = ReadRegularFile(path, kMaxEncodedFileBytes, bytes);
    if (!read)
        return read;
    return ReadBmp(bytes.data(), bytes.size(), sides, header, pixels);
}

TStatus ReadBmpPicture(const uint8_t* data, size_t size, TBmpHeader& header, TDecodedPicture& picture)
{
    TDecodedPicture decoded;
    // The empty side range is never looked at, because everyKind selects the picture budget
    // instead.
    TStatus status = ReadWith(data, size, TBmpRules{true, {}}, header, decoded);
    if (status)
        picture = std::move(decoded);
    return status;
}
