#include "BmpReader.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

constexpr TBmpSideRange kPictureSides{15, 5000};

// Runs the reader over bytes in memory.
TFault ReadFromBytes(std::vector<uint8_t> bytes, TBmpSideRange sides, TPixelBlock& pixels)
{
    if (bytes.empty())
        bytes.push_back(0);  // fmemopen refuses an empty buffer; one byte is still far too short
    std::FILE* file = ::fmemopen(bytes.data(), bytes.size(), "rb");
    TBmpHeader header;
    const TStatus result = ReadBmp(file, sides, header, pixels);
    std::fclose(file);
    return result.fault;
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
        {"headers cut", std::vector<uint8_t>(good24.begin(), good24.begin() + 57), kPictureSides, TFault::kBadContent},
        {"wrong magic", with(good24, [](auto& b) { b[1] = 'A'; }), kPictureSides, TFault::kBadContent},
        {"8 bits", with(good24, [](auto& b) { PutU16(b, 28, 8); }), kPictureSides, TFault::kBadDepth},
        {"16 bits", with(good24, [](auto& b) { PutU16(b, 28, 16); }), kPictureSides, TFault::kBadDepth},
        {"14 wide", MakeBmpBytes(14, 100, 24, PositionColour), kPictureSides, TFault::kBadSize},
        {"5001 high", with(good32, [](auto& b) { PutU32(b, 22, 5001); }), kPictureSides, TFault::kBadSize},
        {"top-down", with(good32, [](auto& b) { PutU32(b, 22, static_cast<uint32_t>(-15)); }), kPictureSides, TFault::kBadSize},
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
