/*
 * Tests the two BMP readers on files built in memory: ReadBmp(), which takes a range of sides and
 * reads 24 and 32 bits, and ReadBmpPicture(), which also reads palettes, RLE, 16 and 64 bits and
 * hands back a colour profile. Plain files come from MakeBmpBytes() and are patched at header
 * offsets; the others are put together by CraftBmp() from an info header, masks or a palette, and
 * pixel bytes. Tables of cases run through one loop each. Row 0 of a pixel block is the bottom of
 * the picture, so loops that compare with lists written top row first turn the rows round.
 */
#include "BmpReader.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>


namespace {

// Both ends are allowed: 15 by 15 is read below and 14 refused, while a claim of 5000 by 5000
// passes the size check and fails only for lack of data.
constexpr TBmpSideRange kPictureSides{15, 5000};

// Gives the fault alone, for tests that need neither the header nor the text of the reason.
TFault ReadFromBytes(const std::vector<uint8_t>& bytes, TBmpSideRange sides, TPixelBlock& pixels)
{
    TBmpHeader header;
    return ReadBmp(bytes.data(), bytes.size(), sides, header, pixels).fault;
}

TEST(BmpReader, TwentyFourBitRowsArePaddedToFourBytesAndGetOpaqueAlpha)
{
    // Five pixels of 3 bytes make 15, padded to 16; fifteen make 45, padded to 48; sixteen make 48
    // and need no padding. Rows of 32 bits are multiples of four already: 5 × 4 = 20.
    EXPECT_EQ(BmpRowStride(5, 24), 16);
    EXPECT_EQ(BmpRowStride(15, 24), 48);
    EXPECT_EQ(BmpRowStride(16, 24), 48);
    EXPECT_EQ(BmpRowStride(5, 32), 20);

    // Pixels start at byte 54 and each row takes 16 bytes, the last of them padding. For row 1
    // that is byte 54 + 16 + 15 = 85.
    std::vector<uint8_t> bytes = MakeBmpBytes(5, 16, 24, PositionColour);
    // Poison the pad bytes: they must not leak into pixels.
    for (int32_t y = 0; y < 16; ++y)
        bytes[54 + y * 16 + 15] = 0xEE;
    TPixelBlock pixels;
    // A range of its own, since a width of 5 is below kPictureSides.
    ASSERT_EQ(ReadFromBytes(bytes, TBmpSideRange{1, 5000}, pixels), TFault::kNone);
    ASSERT_EQ(pixels.width(), 5);
    ASSERT_EQ(pixels.height(), 16);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            TBgra32 expected = PositionColour(x, y);
            // A 24-bit file has no room for the alpha of PositionColour(), so the reader has to
            // supply 255.
            expected.a = 255;
            EXPECT_TRUE(SamePixel(pixels.row(y)[x], expected)) << x << "," << y;
        }
}

TEST(BmpReader, ThirtyTwoBitPixelsKeepTheirFourthByte)
{
    TPixelBlock pixels;
    // The sides differ so that a mix-up of width and height would show in the last pixel, at 16,
    // 14.
    ASSERT_EQ(ReadFromBytes(MakeBmpBytes(17, 15, 32, PositionColour), kPictureSides, pixels), TFault::kNone);
    EXPECT_TRUE(SamePixel(pixels.row(0)[0], PositionColour(0, 0)));
    EXPECT_TRUE(SamePixel(pixels.row(14)[16], PositionColour(16, 14)));
}

TEST(BmpReader, ReadsWhatTheSizesRequireWhateverTheFileHeaderStates)
{
    // bfSize is never trusted; a pixel offset past the headers is honoured.
    std::vector<uint8_t> lying = MakeBmpBytes(15, 15, 32, PositionColour);
    // Byte 2 holds the stated file size. Here it claims 60 bytes, far fewer than the file has; the
    // next file claims far more.
    PutU32(lying, 2, 60);
    std::vector<uint8_t> huge = MakeBmpBytes(15, 15, 24, PositionColour);
    PutU32(huge, 2, 0xFFFFFFFF);
    std::vector<uint8_t> longer = MakeBmpBytes(15, 15, 32, PositionColour);
    // Bytes after the last row must be ignored.
    longer.resize(longer.size() + 1000, 0xAB);
    std::vector<uint8_t> gap = MakeBmpBytes(15, 15, 32, PositionColour);
    // Ten bytes between headers and pixels move the pixels from byte 54 to 64, and the offset
    // field at byte 10 is set to match. A reader that assumed 54 would take the filler for pixels.
    gap.insert(gap.begin() + 54, 10, 0xCD);
    PutU32(gap, 10, 64);

    for (const auto& bytes : {lying, huge, longer, gap}) {
        TPixelBlock pixels;
        ASSERT_EQ(ReadFromBytes(bytes, kPictureSides, pixels), TFault::kNone);
        // The last pixel of the last row is checked because any shift in the start or the stride
        // adds up to there.
        EXPECT_EQ(pixels.row(14)[14].b, 14);
        EXPECT_EQ(pixels.row(14)[14].g, 14);
    }
}

TEST(BmpReader, RefusesBadFilesAndLeavesThePixelsAlone)
{
    const std::vector<uint8_t> good24 = MakeBmpBytes(15, 15, 24, PositionColour);
    const std::vector<uint8_t> good32 = MakeBmpBytes(15, 15, 32, PositionColour);
    // Takes the bytes by value, so each case patches its own copy and the good files stay good for
    // the next one.
    auto with = [](std::vector<uint8_t> bytes, auto change) { change(bytes); return bytes; };

    // Offsets count from the start of the file: 10 is the pixel offset, 18 the width, 22 the
    // height and 28 the bits per pixel. The lowest height, -2147483648, has no positive
    // counterpart in int32_t, so it cannot simply be negated. In the case with both a wrong depth
    // and a wrong width, the depth must be the one reported. The claim of 5000 by 5000 would need
    // 100,000,000 bytes where the file holds 900.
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
        // A block that already holds something shows that a refused read neither frees nor
        // replaces it: its address and width must be the same afterwards.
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
    // The 14 bytes of the file header, filled in below as the values become known.
    bytes.assign(14, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    bytes.insert(bytes.end(), info.begin(), info.end());
    // Must run before the pixels are appended, because the length so far is the pixel offset: 14 +
    // 40 = 54 for a plain header, 66 with three masks behind it.
    PutU32(bytes, 10, static_cast<uint32_t>(bytes.size()));
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    // Now the length is that of the whole file.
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
    // A negative height, which marks a top-down file, is stored as its two's complement.
    PutU32(info, 4, static_cast<uint32_t>(width));
    PutU32(info, 8, static_cast<uint32_t>(height));
    PutU16(info, 12, 1);
    PutU16(info, 14, bits);
    PutU32(info, 16, compression);
    // Only the 40-byte header grows, to 52 bytes for three masks. Longer ones have their mask
    // fields at the same offsets 40, 44, 48 and 52, so the loop below serves both. A 52-byte
    // header has room for three masks, not four.
    if (size == 40)
        info.resize(40 + masks.size() * 4, 0);
    for (size_t i = 0; i < masks.size(); ++i)
        PutU32(info, 40 + i * 4, masks[i]);
    return info;
}

// Lays out 32-bit pixels as a file stores them, low byte first: 0x00112233 becomes 33 22 11 00,
// that is blue, green, red and the fourth byte.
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

// Lets the 2 by 2 files through, which kPictureSides would refuse.
constexpr TBmpSideRange kAnySides{1, 5000};
// Red, green, blue, in the order of the header's mask fields; they describe the same layout as an
// uncompressed 32-bit pixel.
constexpr uint32_t kRgbMasks[] = {0x00FF0000, 0x0000FF00, 0x000000FF};

// Each file is 2 by 2 pixels; `expected` lists the pixels top row first,
// left to right, as they must be seen.
TEST(BmpReader, EveryCommonKindGivesItsPixels)
{
    const std::vector<uint32_t> rgb(std::begin(kRgbMasks), std::end(kRgbMasks));
    // The fourth byte counts as alpha only if some pixel uses it. When it is 0 everywhere, the
    // picture comes out opaque instead of invisible. One value other than 0 is enough to keep them
    // all, so in the second case 0x00112233 stays fully transparent. Three masks after a 40-byte
    // header name no alpha, and the fourth byte is then ignored even when it is not 0.
    const struct {
        const char* what;
        // Fields that are not 8 bits wide are scaled to 0 to 255. In 0x4210 each 5-bit colour is
        // 16, and 16 × 255 / 31 rounds to 132, or 0x84. In 0x400FFC00 the two alpha bits hold 1 of
        // 3, giving 85, or 0x55, and the ten green bits are full, giving 255.
        std::vector<uint8_t> bytes;
        // With a positive height the bottom row is stored first, so the first two words of a file
        // turn up as the last two entries here. The top-down cases list them in stored order.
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
        // Row 1 is the upper of the two, so this puts the pixels in the order of `expected`.
        const TBgra32 seen[4] = {pixels.row(1)[0], pixels.row(1)[1], pixels.row(0)[0], pixels.row(0)[1]};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(SamePixel(seen[i], c.expected[static_cast<size_t>(i)]))
                << c.what << ", pixel " << i << ": " << int(seen[i].b) << " " << int(seen[i].g) << " "
                << int(seen[i].r) << " " << int(seen[i].a);
    }
}

TEST(BmpReader, KindsNotReadAreRefusedWithTheirTrueReason)
{
    // The 12-byte header has 16-bit fields: width at 4, height at 6, planes at 8 and depth at 10.
    std::vector<uint8_t> os2(12, 0);
    PutU32(os2, 0, 12);
    PutU16(os2, 4, 15);
    PutU16(os2, 6, 15);
    PutU16(os2, 8, 1);
    PutU16(os2, 10, 24);
    // One padded row of 15 pixels, not the fifteen rows the headers promise. The refusals have to
    // come from the headers, before missing pixels are noticed.
    const std::vector<uint8_t> row24(48, 0);
    // Palettes, RLE and 16 bits are kinds that ReadBmpPicture() does read; ReadBmp() must refuse
    // them and say what it found. The mask 0x00F0F000 has bits 12 to 15 and 20 to 23 with a hole
    // between them. In the case of cut masks the file ends at byte 54, just where they should
    // begin. A top-down height of -5001 is reported without its sign.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        TFault expected;
        // Only a part of the message, so that the words around it may change without breaking the
        // test.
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
        // The block was empty before the call, so a refusal must not have allocated it.
        EXPECT_TRUE(pixels.empty()) << c.what;
    }
}

}  // namespace

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> bytes) { return std::vector<uint8_t>(bytes); }

// Puts a palette or a profile behind an info header, so that CraftBmp() counts it as header: 40
// bytes and four palette entries of 4 place the pixels at 14 + 40 + 16 = 70.
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Palette entries as stored: blue, green, red and a fourth byte (OS/2 core
// headers store three).
std::vector<uint8_t> Palette(std::initializer_list<TBgra32> colours, size_t entryBytes = 4)
{
    // Sized first and written by index: GCC 12 at -O3 takes growing inserts
    // here for overflows.
    std::vector<uint8_t> bytes(colours.size() * entryBytes, 0);
    size_t at = 0;
    for (const TBgra32& c : colours) {
        bytes[at] = c.b;
        bytes[at + 1] = c.g;
        bytes[at + 2] = c.r;
        // The fourth byte, where there is one, stays 0, so the alpha of the colours passed in
        // never reaches the file.
        at += entryBytes;
    }
    return bytes;
}

// Sets how many palette entries the header states. Left at 0, the field means as many as the depth
// allows, such as four for 2 bits.
std::vector<uint8_t> WithColoursUsed(std::vector<uint8_t> info, uint32_t count)
{
    PutU32(info, 32, count);
    return info;
}

// Sides are unsigned 16-bit values here, so this kind of header cannot state a top-down picture.
std::vector<uint8_t> Os2CoreHeader(uint16_t width, uint16_t height, uint16_t bits)
{
    std::vector<uint8_t> info(12, 0);
    PutU32(info, 0, 12);
    PutU16(info, 4, width);
    PutU16(info, 6, height);
    PutU16(info, 8, 1);
    PutU16(info, 10, bits);
    return info;
}

// Stores 16-bit values low byte first: one makes a pixel of 16 bits, four make a pixel of 64 bits.
// Two pixels of 16 bits fill 4 bytes, so rows 2 wide need no padding.
std::vector<uint8_t> Halves(std::initializer_list<uint16_t> values)
{
    std::vector<uint8_t> bytes(values.size() * 2);
    size_t at = 0;
    for (uint16_t v : values) {
        PutU16(bytes, at, v);
        at += 2;
    }
    return bytes;
}

// Every byte differs between the four, so a wrong index or swapped colours cannot pass unnoticed.
// Alpha is 255 because pixels from a palette are expected opaque.
constexpr TBgra32 kC0{10, 20, 30, 255}, kC1{40, 50, 60, 255}, kC2{70, 80, 90, 255}, kC3{100, 110, 120, 255};
// What a pixel holds when the RLE codes never reach it.
constexpr TBgra32 kClear{0, 0, 0, 0};

// Takes no range of sides; this reader is held to the picture budget instead, as the refusal of a
// width of 20001 below shows.
TStatus ReadPicture(const std::vector<uint8_t>& bytes, TDecodedPicture& picture)
{
    TBmpHeader header;
    return ReadBmpPicture(bytes.data(), bytes.size(), header, picture);
}

// Each file is small; `expected` lists the pixels top row first, left to
// right, as they must be seen.
TEST(BmpPicture, EveryKindGivesItsPixels)
{
    const std::vector<uint8_t> four = Palette({kC0, kC1, kC2, kC3});
    // Packed indexes are read from the high bits down: 0x80 at 1 bit gives 1, 0; 0xE0 at 2 bits
    // gives 3, 2; 0x32 at 4 bits gives 3, 2. With 4 bits a channel, 0x8F00 has alpha 8, scaled to
    // 8 × 17 = 136. At 64 bits, 8192 stands for 1.0: a colour of 4096 is half the light, which is
    // 188 in sRGB, while an alpha of 4096 is scaled straight to 128. 9000 is cut to 255, and
    // 0xFFFF is a negative number, cut to 0.
    const struct {
        const char* what;
        // RLE codes come in pairs. 4, 2 is a run of four pixels of colour 2; 0, 0 ends the row and
        // 0, 1 the picture. 0, 3, 0, 1, 3, 0 gives three literal pixels and a filler byte, as
        // literals are padded to an even length. 0, 2, 1, 1 moves one pixel right and one row up.
        // In RLE4 a run of 4 with 0x12 alternates between the two halves: 1, 2, 1, 2.
        std::vector<uint8_t> bytes;
        int32_t width;
        std::vector<TBgra32> expected;
        // For RLE this depends on what the codes covered: a single pixel left out makes it true,
        // while the RLE4 file writes all eight and stays false.
        bool alpha;
    } cases[] = {
        {"1 bit", CraftBmp(Join({WithColoursUsed(InfoHeader(40, 2, 2, 1, kBmpRgb), 2), Palette({kC0, kC1})}),
                           Bytes({0x80, 0, 0, 0, 0x40, 0, 0, 0})),
         2, {kC0, kC1, kC1, kC0}, false},
        {"2 bits", CraftBmp(Join({InfoHeader(40, 2, 2, 2, kBmpRgb), four}), Bytes({0xE0, 0, 0, 0, 0x10, 0, 0, 0})),
         2, {kC0, kC1, kC3, kC2}, false},
        {"4 bits", CraftBmp(Join({WithColoursUsed(InfoHeader(40, 2, 2, 4, kBmpRgb), 4), four}),
                            Bytes({0x32, 0, 0, 0, 0x01, 0, 0, 0})),
         2, {kC0, kC1, kC3, kC2}, false},
        {"8 bits, fewer colours than the depth allows",
         CraftBmp(Join({WithColoursUsed(InfoHeader(40, 2, 2, 8, kBmpRgb), 4), four}), Bytes({3, 2, 0, 0, 0, 1, 0, 0})),
         2, {kC0, kC1, kC3, kC2}, false},
        {"8 bits, top-down",
         CraftBmp(Join({WithColoursUsed(InfoHeader(40, 2, -2, 8, kBmpRgb), 4), four}), Bytes({3, 2, 0, 0, 0, 1, 0, 0})),
         2, {kC3, kC2, kC0, kC1}, false},
        {"OS/2 core header, three-byte palette entries",
         CraftBmp(Join({Os2CoreHeader(2, 2, 8), Palette({kC0, kC1, kC2, kC3}, 3)}), Bytes({3, 2, 0, 0, 0, 1, 0, 0})),
         2, {kC0, kC1, kC3, kC2}, false},
        {"OS/2 64-byte header, 24 bits", CraftBmp(InfoHeader(64, 2, 1, 24, kBmpRgb), Bytes({1, 2, 3, 4, 5, 6, 0, 0})),
         2, {{1, 2, 3, 255}, {4, 5, 6, 255}}, false},
        {"16 bits 5-5-5", CraftBmp(InfoHeader(40, 2, 2, 16, kBmpRgb), Halves({0x7C00, 0x03E0, 0x001F, 0x7FFF})),
         2, {{255, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 255, 255}, {0, 255, 0, 255}}, false},
        {"16 bits 5-6-5", CraftBmp(InfoHeader(40, 2, 2, 16, kBmpBitFields, {0xF800, 0x07E0, 0x001F}),
                                   Halves({0xF800, 0x07E0, 0x001F, 0x0000})),
         2, {{255, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 255, 255}, {0, 255, 0, 255}}, false},
        {"16 bits 4-4-4-4 with alpha",
         CraftBmp(InfoHeader(108, 2, 2, 16, kBmpBitFields, {0x0F00, 0x00F0, 0x000F, 0xF000}),
                  Halves({0xF00F, 0x8F00, 0x00F0, 0xFFFF})),
         2, {{0, 255, 0, 0}, {255, 255, 255, 255}, {255, 0, 0, 255}, {0, 0, 255, 136}}, true},
        {"64 bits: linear light to sRGB",
         CraftBmp(InfoHeader(40, 2, 1, 64, kBmpRgb), Halves({8192, 0, 4096, 8192, 0, 0xFFFF, 9000, 4096})),
         2, {{255, 0, 188, 255}, {0, 0, 255, 128}}, true},
        {"RLE8: a run, an end of row, literals, an early end",
         CraftBmp(Join({InfoHeader(40, 4, 2, 8, kBmpRle8), four}),
                  Bytes({4, 2, 0, 0, 0, 3, 0, 1, 3, 0, 0, 1})),
         4, {kC0, kC1, kC3, kClear, kC2, kC2, kC2, kC2}, true},
        {"RLE8: a move leaves pixels transparent",
         CraftBmp(Join({InfoHeader(40, 4, 2, 8, kBmpRle8), four}), Bytes({0, 2, 1, 1, 3, 1, 0, 1})),
         4, {kClear, kC1, kC1, kC1, kClear, kClear, kClear, kClear}, true},
        {"RLE4: two alternating colours, literal nibbles",
         CraftBmp(Join({InfoHeader(40, 4, 2, 4, kBmpRle4), four}), Bytes({4, 0x12, 0, 0, 0, 4, 0x30, 0x12, 0, 1})),
         4, {kC3, kC0, kC1, kC2, kC1, kC2, kC1, kC2}, false},
        {"RLE8 without the final end code once every row is there",
         CraftBmp(Join({InfoHeader(40, 2, 2, 8, kBmpRle8), four}), Bytes({2, 1, 0, 0, 2, 3})),
         2, {kC3, kC3, kC1, kC1}, false},
    };
    for (const auto& c : cases) {
        TDecodedPicture picture;
        const TStatus status = ReadPicture(c.bytes, picture);
        ASSERT_TRUE(status) << c.what << ": " << status.detail;
        // The height is not listed but follows from the count: eight pixels at a width of 4 make
        // two rows.
        const int32_t height = static_cast<int32_t>(c.expected.size()) / c.width;
        ASSERT_EQ(picture.pixels.width(), c.width) << c.what;
        ASSERT_EQ(picture.pixels.height(), height) << c.what;
        EXPECT_EQ(picture.hasAlpha, c.alpha) << c.what;
        for (int32_t i = 0; i < static_cast<int32_t>(c.expected.size()); ++i) {
            // Turns the rows round. At 4 by 2, entry 5 is the second pixel of the lower row: row 2
            // - 1 - 1 = 0, column 1.
            const TBgra32 seen = picture.pixels.row(height - 1 - i / c.width)[i % c.width];
            EXPECT_TRUE(SamePixel(seen, c.expected[static_cast<size_t>(i)]))
                << c.what << ", pixel " << i << ": " << int(seen.b) << " " << int(seen.g) << " " << int(seen.r) << " "
                << int(seen.a);
        }
    }
}

TEST(BmpPicture, FilesThatMakeNoPictureAreRefusedWithTheReason)
{
    const std::vector<uint8_t> four = Palette({kC0, kC1, kC2, kC3});
    // A 4 by 2 picture with four colours, so the codes alone decide whether a case runs past a
    // row, the picture or the palette.
    const auto rle8 = [&four](std::vector<uint8_t> codes) {
        return CraftBmp(Join({WithColoursUsed(InfoHeader(40, 4, 2, 8, kBmpRle8), 4), four}), codes);
    };
    std::vector<uint8_t> paletteCut = CraftBmp(Join({WithColoursUsed(InfoHeader(40, 2, 2, 8, kBmpRgb), 4), four}), {});
    // The header puts the pixels at byte 70, after four palette entries. Cut at 62, the file holds
    // only two of them.
    paletteCut.resize(54 + 8);
    // In a 64-byte OS/2 header compression 3 means Huffman coding; in the Windows headers the same
    // number means bit fields.
    std::vector<uint8_t> os2Huffman = InfoHeader(64, 2, 2, 1, 3);
    // Masks are judged within the pixel: at 16 bits, 0xFF0000 selects nothing. 0xF800 and 0x0FE0
    // share the bit 0x0800. Rows in the messages count as stored, so index 5 in the second stored
    // row is reported for row 1. The literal case has two pixels in a row of 4 and adds three
    // more. 20001 by 1 is over the budget by its width alone, while 20000 by 12500 is within it
    // and fails because its 750,000,000 bytes are not there.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        TFault fault;
        const char* reasonHas;
    } cases[] = {
        {"masks that select nothing", CraftBmp(InfoHeader(40, 2, 2, 16, kBmpBitFields, {0, 0, 0}), Halves({1, 2, 3, 4})),
         TFault::kBadDepth, "select no bits"},
        {"masks outside the pixel", CraftBmp(InfoHeader(40, 2, 2, 16, kBmpBitFields, {0xFF0000, 0xFF000000, 0x10000}),
                                              Halves({1, 2, 3, 4})),
         TFault::kBadDepth, "select no bits"},
        {"overlapping masks", CraftBmp(InfoHeader(40, 2, 2, 16, kBmpBitFields, {0xF800, 0x0FE0, 0x001F}), Halves({1, 2, 3, 4})),
         TFault::kBadDepth, "overlap: red 0xF800, green 0xFE0"},
        {"alpha overlapping a colour", CraftBmp(InfoHeader(108, 2, 2, 32, kBmpBitFields, {0xFF0000, 0xFF00, 0xFF, 0xFF}), Words({1, 2, 3, 4})),
         TFault::kBadDepth, "overlap: blue 0xFF, alpha 0xFF"},
        {"palette index past the palette",
         CraftBmp(Join({WithColoursUsed(InfoHeader(40, 2, 2, 8, kBmpRgb), 4), four}), Bytes({0, 1, 0, 0, 5, 0, 0, 0})),
         TFault::kBadContent, "palette index 5 in row 1 is past the palette's 4 colours"},
        {"no palette", CraftBmp(InfoHeader(40, 2, 2, 8, kBmpRgb), Bytes({0, 0, 0, 0, 0, 0, 0, 0})), TFault::kBadContent, "no palette"},
        {"palette cut", paletteCut, TFault::kTruncated, "inside its palette"},
        {"RLE run past the row", rle8({5, 1}), TFault::kBadContent, "RLE run past the end of row 0"},
        {"RLE literal past the row", rle8({0, 0, 2, 1, 0, 3, 1, 1, 1, 0}), TFault::kBadContent, "past the end of row 1"},
        {"RLE move past the picture", rle8({0, 2, 0, 3}), TFault::kBadContent, "move past the edge"},
        {"RLE index past the palette", rle8({2, 9}), TFault::kBadContent, "palette index 9 in row 0"},
        {"RLE cut short", rle8({2, 1}), TFault::kTruncated, "RLE data ends in row 0 of 2"},
        {"RLE literal cut short", rle8({0, 4, 1}), TFault::kTruncated, "inside a run"},
        {"JPEG inside", CraftBmp(InfoHeader(40, 2, 2, 0, kBmpJpeg), Bytes({0xFF, 0xD8, 0xFF})), TFault::kBadDepth, "JPEG data"},
        {"OS/2 Huffman", CraftBmp(os2Huffman, Bytes({0, 0, 0, 0})), TFault::kBadDepth, "Huffman"},
        {"RLE8 of 4 bits", CraftBmp(InfoHeader(40, 2, 2, 4, kBmpRle8), Bytes({0})), TFault::kBadDepth, "not a kind of BMP"},
        {"7 bits", CraftBmp(InfoHeader(40, 2, 2, 7, kBmpRgb), Bytes({0})), TFault::kBadDepth, "not a BMP depth"},
        {"no width", CraftBmp(InfoHeader(40, 0, 2, 24, kBmpRgb), Bytes({0})), TFault::kBadSize, "0 by 2"},
        {"over the budget", CraftBmp(InfoHeader(40, 20001, 1, 24, kBmpRgb), Bytes({0})), TFault::kTooLarge, "20001 by 1"},
        {"claims what it does not hold", CraftBmp(InfoHeader(40, 20000, 12500, 24, kBmpRgb), Bytes({0})), TFault::kTruncated,
         "incomplete"},
    };
    for (const auto& c : cases) {
        TDecodedPicture picture;
        const TStatus status = ReadPicture(c.bytes, picture);
        EXPECT_EQ(status.fault, c.fault) << c.what << ": " << status.detail;
        EXPECT_NE(status.detail.find(c.reasonHas), std::string::npos) << c.what << ": " << status.detail;
        // Holds for faults found late as well, such as a bad index in the second row: nothing of
        // the rows already read is handed back.
        EXPECT_TRUE(picture.pixels.empty()) << c.what;
    }
}

TEST(BmpPicture, AnEmbeddedProfileIsHandedBack)
{
    const std::vector<uint8_t> profile = {'p', 'r', 'o', 'f', 'i', 'l', 'e'};
    std::vector<uint8_t> info = InfoHeader(124, 1, 1, 24, kBmpRgb);
    // The three profile fields of the 124-byte header: the kind at 56, the place at 112 and the
    // length at 116. The place counts from the start of the info header, not of the file, where
    // the profile begins at 14 + 124 = 138.
    PutU32(info, 56, 0x4D424544);  // 'MBED'
    PutU32(info, 112, 124);        // right after the header
    PutU32(info, 116, static_cast<uint32_t>(profile.size()));
    TDecodedPicture picture;
    // The profile lies between header and pixels, so the pixel offset has to skip it: 14 + 124 + 7
    // = 145. The fourth pixel byte pads the single 24-bit pixel to a full row.
    ASSERT_TRUE(ReadPicture(CraftBmp(Join({info, profile}), Bytes({1, 2, 3, 0})), picture));
    EXPECT_EQ(picture.iccProfile, profile);
}

}  // namespace
