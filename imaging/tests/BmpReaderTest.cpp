#include "BmpReader.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>


namespace {

constexpr TBmpSideRange kPictureSides{15, 5000};

TFault ReadFromBytes(const std::vector<uint8_t>& bytes, TBmpSideRange sides, TPixelBlock& pixels)
{
    TBmpHeader header;
    return ReadBmp(bytes.data(), bytes.size(), sides, header, pixels).fault;
}

TEST(BmpReader, TwentyFourBitRowsArePaddedToFourBytesAndGetOpaqueAlpha)
{
    EXPECT_EQ(BmpRowStride(5, 24), 16);
    EXPECT_EQ(BmpRowStride(15, 24), 48);
    EXPECT_EQ(BmpRowStride(16, 24), 48);
    EXPECT_EQ(BmpRowStride(5, 32), 20);

    std::vector<uint8_t> bytes = MakeBmpBytes(5, 16, 24, PositionColour);
    // Poison the pad bytes: they must not leak into pixels.
    for (int32_t y = 0; y < 16; ++y)
        bytes[54 + y * 16 + 15] = 0xEE;
    TPixelBlock pixels;
    ASSERT_EQ(ReadFromBytes(bytes, TBmpSideRange{1, 5000}, pixels), TFault::kNone);
    ASSERT_EQ(pixels.width(), 5);
    ASSERT_EQ(pixels.height(), 16);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            TBgra32 expected = PositionColour(x, y);
            expected.a = 255;
            EXPECT_TRUE(SamePixel(pixels.row(y)[x], expected)) << x << "," << y;
        }
}

TEST(BmpReader, ThirtyTwoBitPixelsKeepTheirFourthByte)
{
    TPixelBlock pixels;
    ASSERT_EQ(ReadFromBytes(MakeBmpBytes(17, 15, 32, PositionColour), kPictureSides, pixels), TFault::kNone);
    EXPECT_TRUE(SamePixel(pixels.row(0)[0], PositionColour(0, 0)));
    EXPECT_TRUE(SamePixel(pixels.row(14)[16], PositionColour(16, 14)));
}

TEST(BmpReader, ReadsWhatTheSizesRequireWhateverTheFileHeaderStates)
{
    // bfSize is never trusted; a pixel offset past the headers is honoured.
    std::vector<uint8_t> lying = MakeBmpBytes(15, 15, 32, PositionColour);
    PutU32(lying, 2, 60);
    std::vector<uint8_t> huge = MakeBmpBytes(15, 15, 24, PositionColour);
    PutU32(huge, 2, 0xFFFFFFFF);
    std::vector<uint8_t> longer = MakeBmpBytes(15, 15, 32, PositionColour);
    longer.resize(longer.size() + 1000, 0xAB);
    std::vector<uint8_t> gap = MakeBmpBytes(15, 15, 32, PositionColour);
    gap.insert(gap.begin() + 54, 10, 0xCD);
    PutU32(gap, 10, 64);

    for (const auto& bytes : {lying, huge, longer, gap}) {
        TPixelBlock pixels;
        ASSERT_EQ(ReadFromBytes(bytes, kPictureSides, pixels), TFault::kNone);
        EXPECT_EQ(pixels.row(14)[14].b, 14);
        EXPECT_EQ(pixels.row(14)[14].g, 14);
    }
}

TEST(BmpReader, RefusesBadFilesAndLeavesThePixelsAlone)
{
    const std::vector<uint8_t> good24 = MakeBmpBytes(15, 15, 24, PositionColour);
    const std::vector<uint8_t> good32 = MakeBmpBytes(15, 15, 32, PositionColour);
    auto with = [](std::vector<uint8_t> bytes, auto change) { change(bytes); return bytes; };

    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        TBmpSideRange sides;
        TFault expected;
    } cases[] = {
        {"empty", {}, kPictureSides, TFault::kBadContent},
        {"headers cut", std::vector<uint8_t>(good24.begin(), good24.begin() + 50), kPictureSides, TFault::kTruncated},
        {"pixels cut", std::vector<uint8_t>(good24.begin(), good24.begin() + 57), kPictureSides, TFault::kTruncated},
        {"wrong magic", with(good24, [](auto& b) { b[1] = 'A'; }), kPictureSides, TFault::kBadContent},
        {"8 bits", with(good24, [](auto& b) { PutU16(b, 28, 8); }), kPictureSides, TFault::kBadDepth},
        {"16 bits", with(good24, [](auto& b) { PutU16(b, 28, 16); }), kPictureSides, TFault::kBadDepth},
        {"14 wide", MakeBmpBytes(14, 100, 24, PositionColour), kPictureSides, TFault::kBadSize},
        {"5001 high", with(good32, [](auto& b) { PutU32(b, 22, 5001); }), kPictureSides, TFault::kBadSize},
        {"top-down 14 high", with(good32, [](auto& b) { PutU32(b, 22, static_cast<uint32_t>(-14)); }), kPictureSides, TFault::kBadSize},
        {"top-down 5001 high", with(good32, [](auto& b) { PutU32(b, 22, static_cast<uint32_t>(-5001)); }), kPictureSides, TFault::kBadSize},
        {"lowest height", with(good32, [](auto& b) { PutU32(b, 22, 0x80000000u); }), kPictureSides, TFault::kBadSize},
        {"depth checked before size", with(good32, [](auto& b) { PutU16(b, 28, 1); PutU32(b, 18, 2); }), kPictureSides, TFault::kBadDepth},
        {"not 600", good24, TBmpSideRange{600, 600}, TFault::kBadSize},
        {"last row short", std::vector<uint8_t>(good24.begin(), good24.end() - 1), kPictureSides, TFault::kTruncated},
        {"32-bit short", std::vector<uint8_t>(good32.begin(), good32.end() - 4), kPictureSides, TFault::kTruncated},
        {"offset past the end", with(good32, [](auto& b) { PutU32(b, 10, 0x7FFFFFFF); }), kPictureSides, TFault::kTruncated},
        {"claims 5000 by 5000", with(good32, [](auto& b) { PutU32(b, 18, 5000); PutU32(b, 22, 5000); }), kPictureSides, TFault::kTruncated},
    };
    for (const auto& c : cases) {
        TPixelBlock pixels;
        ASSERT_TRUE(pixels.allocate(2, 3));
        const TBgra32* before = pixels.data();
        EXPECT_EQ(ReadFromBytes(c.bytes, c.sides, pixels), c.expected) << c.what;
        EXPECT_EQ(pixels.data(), before) << c.what;
        EXPECT_EQ(pixels.width(), 2) << c.what;
    }
}

}  // namespace

namespace {

// A BMP with any info header: `info` is what follows the file header (the
// info header and any masks after it), `pixels` the pixel block as stored.
std::vector<uint8_t> CraftBmp(const std::vector<uint8_t>& info, const std::vector<uint8_t>& pixels)
{
    // Room for everything first: GCC 12 at -O3 warns falsely about the
    // growing inserts otherwise.
    std::vector<uint8_t> bytes;
    bytes.reserve(14 + info.size() + pixels.size());
    bytes.assign(14, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    bytes.insert(bytes.end(), info.begin(), info.end());
    PutU32(bytes, 10, static_cast<uint32_t>(bytes.size()));
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    PutU32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    return bytes;
}

// A Windows info header of `size` bytes (40, 52, 56, 108 or 124); masks in
// the header from 52 bytes on, or after it for a 40-byte one.
std::vector<uint8_t> InfoHeader(uint32_t size, int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                                std::vector<uint32_t> masks = {})
{
    std::vector<uint8_t> info(size, 0);
    PutU32(info, 0, size);
    PutU32(info, 4, static_cast<uint32_t>(width));
    PutU32(info, 8, static_cast<uint32_t>(height));
    PutU16(info, 12, 1);
    PutU16(info, 14, bits);
    PutU32(info, 16, compression);
    if (size == 40)
        info.resize(40 + masks.size() * 4, 0);
    for (size_t i = 0; i < masks.size(); ++i)
        PutU32(info, 40 + i * 4, masks[i]);
    return info;
}

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> bytes(words.size() * 4);
    size_t at = 0;
    for (uint32_t w : words) {
        PutU32(bytes, at, w);
        at += 4;
    }
    return bytes;
}

constexpr TBmpSideRange kAnySides{1, 5000};
constexpr uint32_t kRgbMasks[] = {0x00FF0000, 0x0000FF00, 0x000000FF};

// Each file is 2 by 2 pixels; `expected` lists the pixels top row first,
// left to right, as they must be seen.
TEST(BmpReader, EveryCommonKindGivesItsPixels)
{
    const std::vector<uint32_t> rgb(std::begin(kRgbMasks), std::end(kRgbMasks));
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::array<TBgra32, 4> expected;
    } cases[] = {
        {"32 bits, fourth byte 0 everywhere: opaque",
         CraftBmp(InfoHeader(40, 2, 2, 32, kBmpRgb), Words({0x00112233, 0x00445566, 0x00778899, 0x00AABBCC})),
         {{{0x99, 0x88, 0x77, 255}, {0xCC, 0xBB, 0xAA, 255}, {0x33, 0x22, 0x11, 255}, {0x66, 0x55, 0x44, 255}}}},
        {"32 bits, alpha used: kept",
         CraftBmp(InfoHeader(40, 2, 2, 32, kBmpRgb), Words({0x00112233, 0x80445566, 0xFF778899, 0x10AABBCC})),
         {{{0x99, 0x88, 0x77, 0xFF}, {0xCC, 0xBB, 0xAA, 0x10}, {0x33, 0x22, 0x11, 0}, {0x66, 0x55, 0x44, 0x80}}}},
        {"bit fields after a 40-byte header: no alpha, whatever the fourth byte",
         CraftBmp(InfoHeader(40, 2, 2, 32, kBmpBitFields, rgb), Words({0x01112233, 0x02445566, 0x03778899, 0x04AABBCC})),
         {{{0x99, 0x88, 0x77, 255}, {0xCC, 0xBB, 0xAA, 255}, {0x33, 0x22, 0x11, 255}, {0x66, 0x55, 0x44, 255}}}},
        {"bit fields RGBX: red in the top byte",
         CraftBmp(InfoHeader(40, 2, 2, 32, kBmpBitFields, {0xFF000000, 0x00FF0000, 0x0000FF00}),
                  Words({0x11223300, 0x44556600, 0x77889900, 0xAABBCC00})),
         {{{0x99, 0x88, 0x77, 255}, {0xCC, 0xBB, 0xAA, 255}, {0x33, 0x22, 0x11, 255}, {0x66, 0x55, 0x44, 255}}}},
        {"V4 header, bit fields ABGR with alpha",
         CraftBmp(InfoHeader(108, 2, 2, 32, kBmpBitFields, {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}),
                  Words({0x80332211, 0xFF665544, 0x00998877, 0x40CCBBAA})),
         {{{0x99, 0x88, 0x77, 0}, {0xCC, 0xBB, 0xAA, 0x40}, {0x33, 0x22, 0x11, 0x80}, {0x66, 0x55, 0x44, 0xFF}}}},
        {"V5 header, bit fields BGRA, alpha 0 everywhere: opaque",
         CraftBmp(InfoHeader(124, 2, 2, 32, kBmpBitFields, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}),
                  Words({0x00112233, 0x00445566, 0x00778899, 0x00AABBCC})),
         {{{0x99, 0x88, 0x77, 255}, {0xCC, 0xBB, 0xAA, 255}, {0x33, 0x22, 0x11, 255}, {0x66, 0x55, 0x44, 255}}}},
        {"V5 header, uncompressed",
         CraftBmp(InfoHeader(124, 2, 2, 32, kBmpRgb), Words({0x10112233, 0x20445566, 0x30778899, 0x40AABBCC})),
         {{{0x99, 0x88, 0x77, 0x30}, {0xCC, 0xBB, 0xAA, 0x40}, {0x33, 0x22, 0x11, 0x10}, {0x66, 0x55, 0x44, 0x20}}}},
        {"alpha bit fields after a 40-byte header, 10 bits a colour",
         CraftBmp(InfoHeader(40, 2, 2, 32, kBmpAlphaBitFields, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}),
                  Words({0xFFFFFFFF, 0x00000000, 0x3FF00000, 0x400FFC00})),
         {{{0, 0, 0xFF, 0}, {0, 0xFF, 0, 0x55}, {0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 0}}}},
        {"5 bits a colour, scaled to the full range",
         CraftBmp(InfoHeader(56, 2, 2, 32, kBmpBitFields, {0x7C00, 0x03E0, 0x001F, 0}),
                  Words({0x7FFF, 0x4210, 0x0000, 0x001F})),
         {{{0, 0, 0, 255}, {0xFF, 0, 0, 255}, {0xFF, 0xFF, 0xFF, 255}, {0x84, 0x84, 0x84, 255}}}},
        {"top-down 24 bits: the first row is the top",
         CraftBmp(InfoHeader(40, 2, -2, 24, kBmpRgb), {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}),
         {{{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}, {10, 11, 12, 255}}}},
        {"top-down 32 bits",
         CraftBmp(InfoHeader(40, 2, -2, 32, kBmpRgb), Words({0x00112233, 0x00445566, 0x00778899, 0x00AABBCC})),
         {{{0x33, 0x22, 0x11, 255}, {0x66, 0x55, 0x44, 255}, {0x99, 0x88, 0x77, 255}, {0xCC, 0xBB, 0xAA, 255}}}},
    };
    for (const auto& c : cases) {
        TPixelBlock pixels;
        ASSERT_EQ(ReadFromBytes(c.bytes, kAnySides, pixels), TFault::kNone) << c.what;
        ASSERT_EQ(pixels.width(), 2) << c.what;
        ASSERT_EQ(pixels.height(), 2) << c.what;
        const TBgra32 seen[4] = {pixels.row(1)[0], pixels.row(1)[1], pixels.row(0)[0], pixels.row(0)[1]};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(SamePixel(seen[i], c.expected[static_cast<size_t>(i)]))
                << c.what << ", pixel " << i << ": " << int(seen[i].b) << " " << int(seen[i].g) << " "
                << int(seen[i].r) << " " << int(seen[i].a);
    }
}

TEST(BmpReader, KindsNotReadAreRefusedWithTheirTrueReason)
{
    std::vector<uint8_t> os2(12, 0);
    PutU32(os2, 0, 12);
    PutU16(os2, 4, 15);
    PutU16(os2, 6, 15);
    PutU16(os2, 8, 1);
    PutU16(os2, 10, 24);
    const std::vector<uint8_t> row24(48, 0);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        TFault expected;
        const char* reasonHas;
    } cases[] = {
        {"OS/2 12-byte header", CraftBmp(os2, row24), TFault::kBadDepth, "OS/2 BMP (12-byte header, 24 bits"},
        {"OS/2 64-byte header", CraftBmp(InfoHeader(64, 15, 15, 24, kBmpRgb), row24), TFault::kBadDepth, "64-byte"},
        {"palette", CraftBmp(InfoHeader(40, 15, 15, 8, kBmpRgb), row24), TFault::kBadDepth, "8 bits per pixel with a palette"},
        {"RLE8", CraftBmp(InfoHeader(40, 15, 15, 8, kBmpRle8), row24), TFault::kBadDepth, "RLE8 compressed"},
        {"RLE4", CraftBmp(InfoHeader(40, 15, 15, 4, kBmpRle4), row24), TFault::kBadDepth, "4 bits per pixel with a palette, RLE4"},
        {"16 bits", CraftBmp(InfoHeader(40, 15, 15, 16, kBmpBitFields, {0xF800, 0x07E0, 0x001F}), row24), TFault::kBadDepth, "16 bits per pixel"},
        {"24 bits with bit fields", CraftBmp(InfoHeader(40, 15, 15, 24, kBmpBitFields), row24), TFault::kBadDepth, "24 bits per pixel with bit fields"},
        {"32 bits JPEG", CraftBmp(InfoHeader(40, 15, 15, 32, 4), row24), TFault::kBadDepth, "JPEG compressed"},
        {"masks with a gap", CraftBmp(InfoHeader(40, 15, 15, 32, kBmpBitFields, {0x00F0F000, 0xFF00, 0xFF}), row24), TFault::kBadDepth, "not one run"},
        {"masks cut", CraftBmp(InfoHeader(40, 15, 15, 32, kBmpBitFields), {}), TFault::kTruncated, "ends inside its headers"},
        {"top-down too high", CraftBmp(InfoHeader(40, 15, -5001, 24, kBmpRgb), row24), TFault::kBadSize, "15 by 5001 pixels"},
    };
    for (const auto& c : cases) {
        TBmpHeader header;
        TPixelBlock pixels;
        const TStatus status = ReadBmp(c.bytes.data(), c.bytes.size(), kPictureSides, header, pixels);
        EXPECT_EQ(status.fault, c.expected) << c.what;
        EXPECT_NE(status.detail.find(c.reasonHas), std::string::npos) << c.what << ": " << status.detail;
        EXPECT_TRUE(pixels.empty()) << c.what;
    }
}

}  // namespace
