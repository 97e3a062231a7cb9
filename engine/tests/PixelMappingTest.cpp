#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ArcLength.h"
#include "DeformEngine.h"
#include "RimPoint.h"

namespace {

constexpr uint32_t kBackground = 0x00010203;

TPolyline Spoke(float x0, float y0, float x1, float y1)
{
    TPolyline p;
    p.segments = {{x0, y0, x1, y1, 0, 0}};
    float total;
    MeasurePolyline(p, total);
    return p;
}

// A picture whose pixel (x, y) has blue 10x + 1 and green 10y + 2, and an
// engine prepared on it.
struct TMappingBench {
    TMappingBench(int32_t w, int32_t h) : source(size_t(w * h)), output(size_t(w * h))
    {
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                source[size_t(y * w + x)] = {uint8_t(10 * x + 1), uint8_t(10 * y + 2), 200, 255};
        engine.backgroundColour = kBackground;
        engine.Prepare(w, h, source.data(), output.data());
    }

    // Sampled pixels carry red near 200; the background has red 1.
    bool Written(int32_t x, int32_t yFromTop) const { return At(x, yFromTop).r > 100; }

    // Output pixel at column x, row y counted from the top.
    const TBgra32& At(int32_t x, int32_t yFromTop) const
    {
        return output[size_t((engine.height - 1 - yFromTop) * engine.width + x)];
    }

    std::vector<TBgra32> source;
    std::vector<TBgra32> output;
    TDeformEngine engine;
};

}  // namespace

TEST(RimPoint, EachQuadrantHasItsSigns)
{
    const float r = 50.0f;
    for (float theta : {0.0f, 0.3f, kHalfPi, 2.0f, kPi, 4.0f, kThreeHalfPi, 5.5f, kTwoPi}) {
        const TPointF p = RimPoint(theta, r);
        EXPECT_NEAR(p.x, r * std::cos(double(theta)), 1e-4) << theta;
        EXPECT_NEAR(p.y, r * std::sin(double(theta)), 1e-3) << theta;
    }
    EXPECT_EQ(RimPoint(0.0f, r).x, r);
    EXPECT_EQ(RimPoint(0.0f, r).y, 0.0f);
    EXPECT_EQ(RimPoint(kHalfPi, r).y, r);
}

// Spoke i is a single point at (i, 0), so a ray writes exactly one output
// column: the spoke it chose. t = theta / 2pi * count + 0.5 truncated;
// shift = (360 - angle) * count / 360 truncated.
TEST(MapRay, ChoosesTheSpokeByAngle)
{
    const struct {
        float theta;
        int32_t angle;
        int column;
    } cases[] = {
        {0.0f, 0, 0},       {0.0f, 360, 0},     {0.0f, 90, 6},  {0.0f, 1, 7},
        {kPi, 0, 4},        {kPi, 45, 3},       {kTwoPi * 3.6f / 8.0f, 0, 4},
        {kTwoPi * 3.4f / 8.0f, 0, 3},           {kTwoPi, 0, 0},
    };
    std::vector<TPolyline> spokes;
    for (int i = 0; i < 8; ++i)
        spokes.push_back(Spoke(float(i), 0, float(i), 0));
    for (const auto& c : cases) {
        TMappingBench bench(8, 8);
        bench.engine.angle = c.angle;
        TRayOffsets carried;
        bench.engine.MapRay(c.theta, spokes, carried);
        for (int x = 0; x < 8; ++x) {
            const bool written = bench.Written(x, 0);
            EXPECT_EQ(written, x == c.column) << "theta " << c.theta << " angle " << c.angle << " column " << x;
        }
    }
}

// Ray theta = 0 on an 8 by 8 picture (R = 4) with a spoke along x of length
// 2R: sample g lands on column 2g and samples the source at (4 + g, 4). The
// rim sample g = R differs by orientation: horizontally it reads (8, 4),
// which is the last column; vertically its chord has no width, so it reuses
// the offsets of g = 3.5 and reads (7.5, 4), interpolated at the last column.
TEST(MapRay, RimSampleByOrientation)
{
    const struct {
        int32_t horizontal;
        uint8_t rimBlue;
    } cases[] = {{1, 71}, {0, 72}};
    const std::vector<TPolyline> spokes = {Spoke(8, 0, 0, 0)};
    for (const auto& c : cases) {
        TMappingBench bench(8, 8);
        bench.engine.horizontal = c.horizontal;
        TRayOffsets carried;
        bench.engine.MapRay(0.0f, spokes, carried);
        for (int g = 0; g <= 3; ++g) {
            EXPECT_EQ(bench.At(2 * g, 0).b, 10 * (4 + g) + 1) << "g " << g;
            EXPECT_EQ(bench.At(2 * g, 0).g, 42) << "g " << g;
        }
        EXPECT_EQ(bench.At(7, 0).b, c.rimBlue) << "horizontal " << c.horizontal;
    }
}

// On a picture wider than high, the shape point's K and the source offset
// yo are both multiplied by H / W; taller than wide, L and xo by W / H.
// A spoke of length 2R along the ray's own axis puts sample g at 2g before
// the squeeze.
TEST(MapRay, SqueezesTheSquareOntoThePicture)
{
    const struct {
        int32_t w, h;
        float theta;
        TPolyline spoke;
        bool alongY;
    } cases[] = {
        {16, 8, kHalfPi, Spoke(0, 16, 0, 0), true},
        {8, 16, 0.0f, Spoke(16, 0, 0, 0), false},
    };
    for (int32_t horizontal : {0, 1}) {
        for (const auto& c : cases) {
            TMappingBench bench(c.w, c.h);
            bench.engine.horizontal = horizontal;
            TRayOffsets carried;
            bench.engine.MapRay(c.theta, {c.spoke}, carried);
            for (int g = 0; g <= 6; g += 2) {
                // Squeezed destination g, squeezed source offset g / 2.
                const TBgra32& p = c.alongY ? bench.At(0, g) : bench.At(g, 0);
                if (c.alongY) {
                    EXPECT_EQ(p.g, 10 * (c.h / 2 + g / 2) + 2) << c.w << "x" << c.h << " g " << g;
                    EXPECT_EQ(p.b, 10 * (c.w / 2) + 1);
                } else {
                    EXPECT_EQ(p.b, 10 * (c.w / 2 + g / 2) + 1) << c.w << "x" << c.h << " g " << g;
                    EXPECT_EQ(p.g, 10 * (c.h / 2) + 2);
                }
            }
        }
    }
}

// The shape centre, scaled by M / 600, is added to the spoke point before
// the squeeze. Every sample of this ray lands on the spoke's only point.
TEST(MapRay, AddsTheShapeCentreOnlyForAValidSelection)
{
    const struct {
        int32_t selected;
        int x, yFromTop;
    } cases[] = {
        {0, 8, 4},    // centre (300, 300) * 16 / 600 = (8, 8), then K * 8 / 16
        {-1, 0, 0},
        {1, 0, 0},    // out of range: no centre
    };
    TShapeEntry shape;
    shape.centreX = 300;
    shape.centreY = 300;
    for (const auto& c : cases) {
        TMappingBench bench(16, 8);
        bench.engine.shapes = {shape};
        bench.engine.selected = c.selected;
        TRayOffsets carried;
        bench.engine.MapRay(0.0f, {Spoke(0, 0, 0, 0)}, carried);
        EXPECT_TRUE(bench.Written(c.x, c.yFromTop)) << "selected " << c.selected;
    }
}

TEST(MapAllPixels, DoesNothingWithoutSpokesOrRasters)
{
    TMappingBench bench(8, 8);
    bench.engine.MapAllPixels({});
    bench.engine.output = nullptr;
    bench.engine.MapAllPixels({Spoke(0, 0, 0, 0)});
    for (const TBgra32& p : bench.output)
        EXPECT_EQ(p.r, 1);
}

TEST(MapAllPixels, CountsEveryRayIntoTheProgress)
{
    // M = 8: step 1/8 exactly, rays at 0, 1/8, ... 50/8, then 51/8 once more.
    TMappingBench bench(8, 8);
    TDeformProgress progress;
    progress.raysDone = 99;
    bench.engine.progress = &progress;
    bench.engine.MapAllPixels({Spoke(1, 1, 2, 2)});
    EXPECT_EQ(progress.raysTotal.load(), 52);
    EXPECT_EQ(progress.raysDone.load(), 52);
}

TEST(MapAllPixels, StopsAtOnceWhenCancelled)
{
    TMappingBench bench(8, 8);
    TDeformProgress progress;
    progress.cancel = true;
    bench.engine.progress = &progress;
    bench.engine.MapAllPixels({Spoke(1, 1, 2, 2)});
    EXPECT_EQ(progress.raysDone.load(), 0);
    for (const TBgra32& p : bench.output)
        EXPECT_EQ(p.r, 1);
}
