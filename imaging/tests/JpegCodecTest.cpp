#include "JpegCodec.h"

#include "Blend.h"
#include "CodecFixtures.h"
#include "ImagingMessages.h"
#include "ProfileFixtures.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// 32 by 24, dark, with a bright 8 by 8 block in one corner: block-aligned so
// the loss of JPEG stays far from the test's margins.
TPixelBlock CornerPicture(int32_t blockX, int32_t blockY)
{
    TPixelBlock block;
    block.allocate(32, 24);
    for (int32_t y = 0; y < 24; ++y)
        for (int32_t x = 0; x < 32; ++x) {
            const bool inBlock = x >= blockX && x < blockX + 8 && y >= blockY && y < blockY + 8;
            block.row(y)[x] = inBlock ? TBgra32{40, 200, 240, 9} : TBgra32{20, 20, 20, 9};
        }
    return block;
}

bool Near(const TBgra32& p, const TBgra32& q, int tolerance)
{
    return std::abs(p.b - q.b) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.r - q.r) <= tolerance;
}

TEST(JpegCodec, RoundTripKeepsSizeAndPixelPositions)
{
    // The bright block in each corner in turn: no flip, no shift.
    for (auto [bx, by] : {std::pair{0, 0}, std::pair{24, 0}, std::pair{0, 16}, std::pair{24, 16}}) {
        const TPixelBlock source = CornerPicture(bx, by);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(EncodeJpeg(source.data(), 32, 24, bytes));
        TDecodedPicture picture;
        ASSERT_TRUE(DecodeJpeg(bytes.data(), bytes.size(), picture));
        ASSERT_EQ(picture.pixels.width(), 32);
        ASSERT_EQ(picture.pixels.height(), 24);
        EXPECT_FALSE(picture.hasAlpha);
        for (int32_t y = 0; y < 24; ++y)
            for (int32_t x = 0; x < 32; ++x) {
                // Colour is subsampled: pixels beside the block's edge blur.
                const bool nearEdge = (x >= bx - 2 && x < bx + 10 && (x < bx + 2 || x >= bx + 6)) ||
                                      (y >= by - 2 && y < by + 10 && (y < by + 2 || y >= by + 6));
                if (nearEdge)
                    continue;
                const TBgra32 expected = source.row(y)[x];
                ASSERT_TRUE(Near(picture.pixels.row(y)[x], expected, 24)) << bx << "," << by << " at " << x << "," << y;
                ASSERT_EQ(picture.pixels.row(y)[x].a, 255);
            }
    }
}

TEST(JpegCodec, EncodesAtQuality75)
{
    // The luminance table of quality 75 starts with 16 × 50% = 8.
    const TPixelBlock source = CornerPicture(0, 0);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodeJpeg(source.data(), 32, 24, bytes));
    size_t dqt = 0;
    for (size_t i = 0; i + 5 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xDB) {
            dqt = i;
            break;
        }
    ASSERT_NE(dqt, 0u);
    EXPECT_EQ(bytes[dqt + 5], 8);
}

// Laid over the background row by row: the bytes of the composed picture.
TEST(JpegCodec, EncodingOverABackgroundGivesTheComposedBytes)
{
    TPixelBlock over = CornerPicture(8, 8);
    for (int32_t x = 0; x < 32; ++x)
        over.row(x % 24)[x].a = uint8_t(x * 8);  // every alpha from clear to nearly opaque
    const TBgra32 background{200, 100, 50, 255};
    TPixelBlock composed;
    ASSERT_TRUE(composed.allocate(32, 24));
    for (size_t i = 0; i < composed.pixelCount(); ++i)
        composed.data()[i] = BlendPixel(over.data()[i], background);
    std::vector<uint8_t> expected, got;
    ASSERT_TRUE(EncodeJpeg(composed.data(), 32, 24, expected));
    ASSERT_TRUE(EncodeJpegOver(over.data(), background, 32, 24, got));
    EXPECT_EQ(got, expected);
}

TEST(JpegCodec, DecodesGreyCmykAndYcckFiles)
{
    const int w = 16, h = 8;
    // Left half bright, right half dark, in each colour model.
    auto samples = [&](std::vector<uint8_t> left, std::vector<uint8_t> right) {
        std::vector<uint8_t> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto& p = x < 8 ? left : right;
                out.insert(out.end(), p.begin(), p.end());
            }
        return out;
    };
    // Adobe CMYK is stored inverted: 255 means no ink.
    const auto red = std::vector<uint8_t>{255, 0, 0, 255};
    const auto black = std::vector<uint8_t>{255, 255, 255, 0};
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        TBgra32 left, right;
    } cases[] = {
        {"grey", WriteJpegFixture(w, h, 1, JCS_GRAYSCALE, JCS_GRAYSCALE, samples({220}, {30})),
         {220, 220, 220, 255}, {30, 30, 30, 255}},
        {"cmyk", WriteJpegFixture(w, h, 4, JCS_CMYK, JCS_CMYK, samples(red, black)), {0, 0, 255, 255}, {0, 0, 0, 255}},
        {"ycck", WriteJpegFixture(w, h, 4, JCS_CMYK, JCS_YCCK, samples(red, black)), {0, 0, 255, 255}, {0, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        TDecodedPicture picture;
        const TStatus status = DecodeJpeg(c.bytes.data(), c.bytes.size(), picture);
        ASSERT_TRUE(status) << c.what << ": " << status.detail;
        ASSERT_EQ(picture.pixels.width(), w);
        EXPECT_TRUE(Near(picture.pixels.row(4)[2], c.left, 12)) << c.what;
        EXPECT_TRUE(Near(picture.pixels.row(4)[13], c.right, 12)) << c.what;
        EXPECT_EQ(picture.pixels.row(4)[2].a, 255);
    }
}

size_t FindMarker(const std::vector<uint8_t>& bytes, uint8_t marker)
{
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == marker)
            return i;
    return 0;
}

TEST(JpegCodec, TruncatedOrDamagedFilesFailWithAReason)
{
    const TPixelBlock source = CornerPicture(8, 8);
    std::vector<uint8_t> whole;
    ASSERT_TRUE(EncodeJpeg(source.data(), 32, 24, whole));
    std::vector<std::vector<uint8_t>> damaged;
    for (size_t keep : {size_t{1}, size_t{2}, size_t{100}, whole.size() / 2, whole.size() - 30})
        damaged.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
    damaged.push_back({'G', 'I', 'F', '8', '9', 'a'});
    for (const auto& bytes : damaged) {
        TDecodedPicture picture;
        const TStatus status = DecodeJpeg(bytes.data(), bytes.size(), picture);
        EXPECT_FALSE(status) << bytes.size();
        EXPECT_EQ(status.detail.rfind("JPEG: ", 0), 0u) << status.detail;
        EXPECT_TRUE(picture.pixels.empty());
    }
}

TEST(JpegCodec, PicturesBeyondTheBudgetAreRefusedFromTheirHeader)
{
    const TPixelBlock source = CornerPicture(0, 0);
    std::vector<uint8_t> whole;
    ASSERT_TRUE(EncodeJpeg(source.data(), 32, 24, whole));
    const size_t sof = FindMarker(whole, 0xC0);
    ASSERT_NE(sof, 0u);
    const struct {
        uint16_t width, height;
    } cases[] = {{20001, 10}, {10, 20001}, {16000, 16000}, {65500, 65500}};
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = whole;
        bytes[sof + 5] = static_cast<uint8_t>(c.height >> 8);
        bytes[sof + 6] = static_cast<uint8_t>(c.height);
        bytes[sof + 7] = static_cast<uint8_t>(c.width >> 8);
        bytes[sof + 8] = static_cast<uint8_t>(c.width);
        TDecodedPicture picture;
        const TStatus status = DecodeJpeg(bytes.data(), bytes.size(), picture);
        EXPECT_FALSE(status);
        EXPECT_EQ(status.message, PictureTooLargeMessage()) << c.width << "x" << c.height;
    }
}

// A whole small JPEG behind a frame header that claims a larger picture: its
// data runs out after a few blocks, and the rest must not be made up (a few
// hundred bytes would otherwise become a picture of up to 250 million pixels).
TEST(JpegCodec, DataThatEndsBeforeTheClaimedSizeIsRefused)
{
    const TPixelBlock source = CornerPicture(0, 0);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodeJpeg(source.data(), 32, 24, bytes));
    const size_t sof = FindMarker(bytes, 0xC0);
    ASSERT_NE(sof, 0u);
    bytes[sof + 5] = 0x0B;  // 3000 rows
    bytes[sof + 6] = 0xB8;
    bytes[sof + 7] = 0x0F;  // 4000 columns
    bytes[sof + 8] = 0xA0;
    TDecodedPicture picture;
    const TStatus status = DecodeJpeg(bytes.data(), bytes.size(), picture);
    EXPECT_FALSE(status);
    EXPECT_NE(status.detail.find("ends too early"), std::string::npos) << status.detail;
    EXPECT_TRUE(picture.pixels.empty());
}

// A file whose scans are all there but whose end marker is missing has
// every pixel and loads as the whole file does; one cut anywhere before
// that, between scans included, is refused.
TEST(JpegCodec, OnlyAMissingEndMarkerIsForgiven)
{
    std::vector<uint8_t> samples;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            samples.insert(samples.end(), {uint8_t(x * 8), uint8_t(y * 10), 90});
    for (const bool progressive : {false, true}) {
        const std::vector<uint8_t> whole = WriteJpegFixture(32, 24, 3, JCS_RGB, JCS_YCbCr, samples, progressive);
        ASSERT_EQ(whole[whole.size() - 2], 0xFF);
        ASSERT_EQ(whole.back(), 0xD9);
        TDecodedPicture reference;
        ASSERT_TRUE(DecodeJpeg(whole.data(), whole.size(), reference));

        const std::vector<uint8_t> noEnd(whole.begin(), whole.end() - 2);
        TDecodedPicture picture;
        const TStatus status = DecodeJpeg(noEnd.data(), noEnd.size(), picture);
        ASSERT_TRUE(status) << progressive << ": " << status.detail;
        EXPECT_EQ(std::memcmp(picture.pixels.data(), reference.pixels.data(), reference.pixels.pixelCount() * 4), 0)
            << progressive;

        // The last scan's start, and a few bytes into the last scan's data.
        size_t lastScan = 0;
        for (size_t i = 0; i + 1 < whole.size(); ++i)
            if (whole[i] == 0xFF && whole[i + 1] == 0xDA)
                lastScan = i;
        for (size_t keep : {lastScan, whole.size() - 12}) {
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
            TDecodedPicture none;
            const TStatus refused = DecodeJpeg(cut.data(), cut.size(), none);
            EXPECT_FALSE(refused) << progressive << ", " << keep << " of " << whole.size();
            EXPECT_TRUE(none.pixels.empty());
        }
    }
}

// A CMYK profile whose cyan ink prints red: a decoder that ignores the
// profile shows cyan. Made as a CLUT over the four inks' corners.
std::vector<uint8_t> CyanPrintsRedProfile()
{
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 2.1);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsUInt16Number table[16 * 3];
    for (int c = 0; c < 2; ++c)
        for (int m = 0; m < 2; ++m)
            for (int y = 0; y < 2; ++y)
                for (int k = 0; k < 2; ++k) {
                    cmsUInt16Number* lab = table + (((c * 2 + m) * 2 + y) * 2 + k) * 3;
                    // Lab as the v2 encoding stores it: white, black, sRGB red, or mid grey.
                    const bool red = c == 1 && m == 0 && y == 0 && k == 0;
                    lab[0] = k ? 0 : (red ? 35440 : (c || m || y ? 32640 : 0xFF00));
                    lab[1] = red ? 53453 : 0x8000;
                    lab[2] = red ? 50662 : 0x8000;
                }
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, 4, 3);
    cmsPipelineInsertStage(pipeline, cmsAT_BEGIN, cmsStageAllocCLut16bit(nullptr, 2, 4, 3, table));
    cmsWriteTag(profile, cmsSigAToB0Tag, pipeline);
    cmsPipelineFree(pipeline);
    return SaveProfile(profile);
}

TEST(JpegCodec, CmykWithItsProfileIsConvertedThroughIt)
{
    const int w = 16, h = 8;
    // Adobe CMYK is stored inverted: left half full cyan, right half no ink.
    std::vector<uint8_t> samples;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            samples.insert(samples.end(), {uint8_t(x < 8 ? 0 : 255), 255, 255, 255});
    const std::vector<uint8_t> icc = IccApp2(CyanPrintsRedProfile());
    for (const J_COLOR_SPACE stored : {JCS_CMYK, JCS_YCCK}) {
        const std::vector<uint8_t> bytes =
            WithJpegMarker(WriteJpegFixture(w, h, 4, JCS_CMYK, stored, samples), JPEG_APP0 + 2, icc);
        TDecodedPicture picture;
        ASSERT_TRUE(DecodeJpeg(bytes.data(), bytes.size(), picture));
        EXPECT_TRUE(picture.iccProfile.empty()) << "used up: the pixels are sRGB";
        const TBgra32 left = picture.pixels.row(4)[2];
        const TBgra32 right = picture.pixels.row(4)[13];
        EXPECT_TRUE(Near(left, {0, 0, 255, 255}, 12)) << stored << ": " << int(left.b) << " " << int(left.g) << " " << int(left.r);
        EXPECT_TRUE(Near(right, {255, 255, 255, 255}, 12)) << stored << ": " << int(right.b) << " " << int(right.g);
        EXPECT_EQ(left.a, 255);
    }
}

}  // namespace
