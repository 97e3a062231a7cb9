/*
 * Checks the bicubic zoom from the inside out: first the kernel and clamp tables against fixed
 * values, then whole pictures sent through Zoom or ResampleBicubic. Some tests compare exact
 * pixels, others a property such as full opacity away from the frame. RandomPicture supplies
 * repeatable noise, and SampleBorder, called pixel by pixel, is the reference for the faster path.
 */
#include "Resample.h"
#include "Zoom.h"

#include "PixelBlock.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// An index is a distance from the sample point in 1/256 pixel, so 256 is one pixel away and 512
// the end of the kernel. The weights are scaled by 256 as well.
TEST(Resample, KernelTableHoldsTheRoundedCubicWeights)
{
    const struct {
        int index;
        int32_t weight;
    } cases[] = {{0, 256}, {1, 256}, {128, 160}, {256, 0}, {332, -37}, {384, -31}, {512, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(KernelTable[c.index], c.weight) << c.index;
    EXPECT_EQ(*std::min_element(KernelTable.begin(), KernelTable.end()), -37);
    for (int i = 257; i < 512; ++i)
        EXPECT_LE(KernelTable[i], 0) << i;
    // The four weights of one axis add up to 256..258 for every fraction.
    for (int f = 0; f < 256; ++f) {
        // The four neighbours lie at distances 1 + f, f, 1 - f and 2 - f. For f = 0 that gives 0 +
        // 256 + 0 + 0 = 256; for f = 128 it gives -31 + 160 + 160 - 31 = 258, the top of the
        // range.
        const int32_t sum = KernelTable[256 + f] + KernelTable[f] + KernelTable[256 - f] + KernelTable[512 - f];
        EXPECT_GE(sum, 256) << f;
        EXPECT_LE(sum, 258) << f;
    }
}

TEST(Resample, ClampTableCutsToAByte)
{
    const struct {
        int v;
        uint8_t byte;
    } cases[] = {{-256, 0}, {-1, 0}, {0, 0}, {1, 1}, {254, 254}, {255, 255}, {300, 255}, {511, 255}};
    // The table starts at value -256, so -256 reads entry 0 and 511 reads entry 767.
    for (const auto& c : cases)
        EXPECT_EQ(ClampTable[c.v + 256], c.byte) << c.v;
}

TEST(Resample, OnePixelZoomedToThreeByThree)
{
    const TBgra32 source{10, 100, 200, 255};
    TBgra32 out[9];
    Zoom(TZoomRequest{&source, 1, 1, out, 3, 3});
    // Only the middle pixel samples the source pixel almost dead centre. The others also weigh
    // places outside the picture, which lowers alpha but leaves the colours near 10, 100, 200.
    const TBgra32 expected[9] = {
        {10, 101, 203, 168}, {10, 100, 201, 207}, {10, 101, 203, 169},
        {10, 100, 201, 207}, {10, 100, 200, 255}, {10, 100, 201, 208},
        {10, 101, 203, 169}, {10, 100, 201, 208}, {10, 101, 203, 169},
    };
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(SamePixel(out[i], expected[i]))
            << "(" << i % 3 << "," << i / 3 << "): " << int(out[i].b) << " " << int(out[i].g) << " "
            << int(out[i].r) << " " << int(out[i].a);
}

// The standard fixes the sequence of std::mt19937, so a seed names one picture. Alpha is random
// too.
TPixelBlock RandomPicture(int32_t width, int32_t height, uint32_t seed)
{
    TPixelBlock block;
    block.allocate(width, height);
    std::mt19937 random(seed);
    auto* bytes = reinterpret_cast<uint8_t*>(block.data());
    for (size_t i = 0; i < block.pixelCount() * 4; ++i)
        bytes[i] = static_cast<uint8_t>(random());
    return block;
}

TEST(Resample, ZoomToTheSameSizeKeepsTheFirst256RowsAndColumns)
{
    const TPixelBlock source = RandomPicture(300, 260, 7);
    TPixelBlock out;
    out.allocate(300, 260);
    Zoom(TZoomRequest{source.data(), 300, 260, out.data(), 300, 260});
    // The step is 65537, one more than a whole pixel, so column x samples at x + x/65536. At 256
    // the drift reaches 1/256, the kernel's finest step, and equality is no longer promised.
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 256; ++x)
            ASSERT_TRUE(SamePixel(out.row(y)[x], source.row(y)[x])) << x << "," << y;
}

// The split into border frame and unchecked inner region must give exactly
// what the checked sampler gives everywhere.
TEST(Resample, InnerRegionMatchesTheCheckedSamplerEverywhere)
{
    const struct {
        int32_t sw, sh, dw, dh;
    } cases[] = {
        {1, 1, 3, 3}, {3, 3, 100, 7}, {4, 4, 4, 4}, {5, 7, 2, 3}, {10, 10, 37, 23},
        {37, 23, 10, 10}, {600, 2, 13, 13}, {64, 64, 1, 1}, {9, 300, 40, 11}, {200, 150, 199, 151},
    };
    for (const auto& c : cases) {
        const TPixelBlock source = RandomPicture(c.sw, c.sh, static_cast<uint32_t>(c.sw * 131 + c.dh));
        TPixelBlock fast, reference;
        fast.allocate(c.dw, c.dh);
        reference.allocate(c.dw, c.dh);
        ResampleBicubic(fast.view(), source.view());

        // Positions are in 1/65536 pixel from the centre of the first source pixel. For 10 to 37
        // the step is 17712 + 1 = 17713 and the start 8856 - 32768 = -23912, about 0.36 pixel
        // before that centre.
        const int32_t xstep = (c.sw * 65536) / c.dw + 1, ystep = (c.sh * 65536) / c.dh + 1;
        for (int32_t y = 0; y < c.dh; ++y)
            for (int32_t x = 0; x < c.dw; ++x)
                SampleBorder(source.view(), (xstep >> 1) - 32768 + x * xstep, (ystep >> 1) - 32768 + y * ystep,
                             reference.row(y)[x]);
        int differing = 0;
        for (size_t i = 0; i < fast.pixelCount(); ++i)
            differing += !SamePixel(fast.data()[i], reference.data()[i]);
        EXPECT_EQ(differing, 0) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh;
    }
}

TEST(Resample, OpaquePictureFadesOnlyAlongTheOuterFrame)
{
    TPixelBlock source;
    source.allocate(20, 20);
    std::fill_n(source.data(), source.pixelCount(), TBgra32{40, 80, 120, 255});
    TPixelBlock out;
    out.allocate(40, 40);
    Zoom(TZoomRequest{source.data(), 20, 20, out.data(), 40, 40});
    for (int32_t i = 0; i < 40; ++i) {
        EXPECT_LT(out.row(0)[i].a, 255) << i;
        EXPECT_LT(out.row(39)[i].a, 255) << i;
        EXPECT_LT(out.row(i)[0].a, 255) << i;
        EXPECT_LT(out.row(i)[39].a, 255) << i;
    }
    // Pixel 3 samples at 1.25 and reads source pixels 0 to 3; pixel 36 samples at 17.75 and reads
    // 16 to 19. They are the first and last whose four neighbours all lie inside.
    for (int32_t y = 3; y < 37; ++y)
        for (int32_t x = 3; x < 37; ++x)
            ASSERT_EQ(out.row(y)[x].a, 255) << x << "," << y;
}

TEST(Resample, SharpEdgesOvershootIntoTheClamp)
{
    // Black to white: the kernel's negative lobes overshoot on both sides.
    TPixelBlock source;
    source.allocate(16, 16);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
            source.row(y)[x] = x < 8 ? TBgra32{0, 0, 0, 255} : TBgra32{255, 255, 255, 255};
    TPixelBlock out;
    out.allocate(40, 16);
    Zoom(TZoomRequest{source.data(), 16, 16, out.data(), 40, 16});
    std::vector<int> row;
    for (int32_t x = 0; x < 40; ++x)
        row.push_back(out.row(8)[x].g);
    // Undershoot and overshoot are cut, not wrapped: the row rises steadily
    // from 0 to 255 with nothing out of place beside the edge.
    EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
    EXPECT_EQ(row.front(), 0);
    EXPECT_EQ(row.back(), 255);
}

TEST(Resample, EmptySidesLeaveTheDestinationUntouched)
{
    const TBgra32 sentinel{1, 2, 3, 4};
    const TBgra32 source[4] = {};
    // The last case is not empty but too large: 40000 × 65536 does not fit a signed 32-bit step.
    const struct {
        int32_t sw, sh, dw, dh;
    } cases[] = {{0, 2, 2, 2}, {2, 0, 2, 2}, {2, 2, 0, 2}, {2, 2, 2, 0}, {-2, -2, 2, 2}, {40000, 1, 2, 2}};
    for (const auto& c : cases) {
        TBgra32 out[4] = {sentinel, sentinel, sentinel, sentinel};
        Zoom(TZoomRequest{source, c.sw, c.sh, out, c.dw, c.dh});
        for (const TBgra32& p : out)
            EXPECT_TRUE(SamePixel(p, sentinel)) << c.sw << "," << c.sh << "," << c.dw << "," << c.dh;
    }
    TBgra32 out[4] = {sentinel, sentinel, sentinel, sentinel};
    Zoom(TZoomRequest{nullptr, 2, 2, out, 2, 2});
    EXPECT_TRUE(SamePixel(out[0], sentinel));
}

}  // namespace
