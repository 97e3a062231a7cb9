/*
 * Checks a 32-bit pixel buffer and the view that gives access to its pixels: reads beyond the
 * edges, clamping of points, and what a resize or release does to the block and the view. A view
 * is filled from the buffer by getView, so the tests fetch a new one after resizing.
 */
#include "Pixels32.h"

#include <gtest/gtest.h>

namespace {

// 3 x 2 raster whose pixel (x, y) has blue = x, green = y, red = 7, alpha = 200.
class Pixels32Fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        buf.resize(3, 2);
        buf.getView(view);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                view.pixel(x, y) = TBgra32{uint8_t(x), uint8_t(y), 7, 200};
    }
    TPixels32 buf;
    TPixels32View view;
};

TEST_F(Pixels32Fixture, EdgeReadKeepsColourAndFadesAlphaOutside)
{
    // Outside points take the colour of the nearest edge pixel with alpha 0: (3, 2) reads (2, 1),
    // so blue is 2 and green 1.
    struct Case { int x, y; uint8_t b, g, a; };
    const Case cases[] = {
        {1, 1, 1, 1, 200},   // inside: unchanged, alpha included
        {-1, 1, 0, 1, 0},    // left of the raster
        {3, 2, 2, 1, 0},     // beyond both far edges
        {2, -4, 2, 0, 0},
    };
    for (const Case& c : cases) {
        const TBgra32 p = view.edgeRead(c.x, c.y);
        EXPECT_EQ(p.b, c.b) << c.x << "," << c.y;
        EXPECT_EQ(p.g, c.g) << c.x << "," << c.y;
        EXPECT_EQ(p.r, 7);
        EXPECT_EQ(p.a, c.a) << c.x << "," << c.y;
    }
}

TEST_F(Pixels32Fixture, ClampMovesOutsidePointsAndReportsIt)
{
    int x = -3, y = 4;
    EXPECT_FALSE(view.clamp(x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1);
    x = 2; y = 0;
    EXPECT_TRUE(view.clamp(x, y));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 0);
}

TEST_F(Pixels32Fixture, ResizeToSameSizeKeepsBlockAndPixels)
{
    uint8_t* before = view.data;
    buf.resize(3, 2);
    TPixels32View again;
    buf.getView(again);
    EXPECT_EQ(again.data, before);
    EXPECT_EQ(again.pixel(2, 1).b, 2);
}

TEST_F(Pixels32Fixture, ResizeToNothingEmptiesTheView)
{
    for (auto [w, h] : {std::pair{0, 10}, std::pair{-5, 5}}) {
        // Each round starts from a buffer with pixels, so the empty view must come from the second
        // resize.
        buf.resize(3, 2);
        buf.resize(w, h);
        TPixels32View v;
        buf.getView(v);
        EXPECT_TRUE(v.empty());
        EXPECT_EQ(v.width, 0);
        EXPECT_EQ(v.byteWidth, 0);
    }
}

TEST(Pixels32, OnePixelBufferHasFourByteRows)
{
    TPixels32 buf;
    TPixels32View v;
    buf.allocate(1, 1, v);
    EXPECT_EQ(v.byteWidth, 4);
    // Release also empties the view passed to it.
    buf.release(v);
    EXPECT_TRUE(v.empty());
}

}  // namespace
