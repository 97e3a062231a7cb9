/*
 * Tests the blending of single bytes, pixels and rows, then the background colour and the
 * composition of a document over it. The background colour is shared by the whole process and
 * constructing a TPictureDoc resets it, so a test has to set it after creating its document.
 */
#include "Blend.h"

#include "BackgroundColour.h"
#include "PictureDoc.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(Blend, OpaqueGivesThePictureAndTransparentTheBackgroundExactly)
{
    // All 65536 pairs are tried, as a rounding error at either end could show for a few values
    // only.
    for (int over = 0; over < 256; ++over)
        for (int under = 0; under < 256; ++under) {
            ASSERT_EQ(BlendByte(uint8_t(over), uint8_t(under), 255), over) << over << " over " << under;
            ASSERT_EQ(BlendByte(uint8_t(over), uint8_t(under), 0), under) << over << " over " << under;
        }
}

TEST(Blend, PartialAlphaRoundsToNearest)
{
    const struct {
        uint8_t over, under, alpha, expected;
    } cases[] = {
        {255, 0, 128, 128},  // 32640 / 255 = 128
        {255, 0, 127, 127},
        {0, 255, 128, 127},
        {200, 100, 51, 120},  // 100 + 100 × 0.2
        {1, 0, 128, 1},       // 128 / 255 rounds up
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlendByte(c.over, c.under, c.alpha), c.expected)
            << int(c.over) << " over " << int(c.under) << " at " << int(c.alpha);
}

TEST(Blend, AllFourBytesBlendWithThePicturesAlpha)
{
    const TBgra32 under{10, 20, 30, 0};
    // 102 / 255 is 0.4: blue 10 + 240 × 0.4 = 106, green 20 + 200 × 0.4 = 100, red stays 30, and
    // alpha 40.8 rounds to 41.
    const TBgra32 half = BlendPixel(TBgra32{250, 220, 30, 102}, under);
    EXPECT_TRUE(SamePixel(half, TBgra32{106, 100, 30, 41})) << int(half.b) << " " << int(half.g) << " " << int(half.a);
    TBgra32 row[2] = {under, under};
    const TBgra32 over[2] = {{1, 2, 3, 255}, {1, 2, 3, 0}};
    BlendOver(over, row, 2);
    EXPECT_TRUE(SamePixel(row[0], over[0]));
    EXPECT_TRUE(SamePixel(row[1], under));
}

TEST(BackgroundColour, EveryNewDocumentMakesItOpaqueWhite)
{
    SetBackgroundColour(0x000AFFFF);
    // The number reads alpha, red, green, blue from its top byte down, while TBgra32 lists blue
    // first.
    EXPECT_TRUE(SamePixel(BackgroundPixel(), TBgra32{0xFF, 0xFF, 0x0A, 0x00}));
    TPictureDoc doc;
    EXPECT_EQ(BackgroundColour(), 0xFFFFFFFFu);
}

TEST(Compose, OpaqueWhiteStaysWhiteAndTransparentShowsTheBackground)
{
    TPictureDoc doc;
    ASSERT_TRUE(doc.AllocResult(2, 1));
    doc.result.row(0)[0] = TBgra32{255, 255, 255, 255};
    doc.result.row(0)[1] = TBgra32{255, 255, 255, 0};
    SetBackgroundColour(0x00102030);
    ASSERT_TRUE(doc.Compose());
    EXPECT_TRUE(SamePixel(doc.composed.row(0)[0], TBgra32{255, 255, 255, 255}));
    EXPECT_TRUE(SamePixel(doc.composed.row(0)[1], TBgra32{0x30, 0x20, 0x10, 0x00}));

    // A document without a result has nothing to compose, so Compose() fails and allocates
    // nothing.
    TPictureDoc empty;
    EXPECT_FALSE(empty.Compose());
    EXPECT_TRUE(empty.composed.empty());
}

}  // namespace
