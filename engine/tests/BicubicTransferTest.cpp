#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "DeformEngine.h"

namespace {

constexpr TBgra32 kUntouched{1, 2, 3, 4};

// A 4 by 3 source whose pixel (x, y) has blue 10x + 1 and green 10y + 2,
// bound to an engine with an output of the same size.
class BicubicTransfer : public ::testing::Test {
protected:
    static constexpr int32_t kW = 4;
    static constexpr int32_t kH = 3;

    void SetUp() override
    {
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x)
                source_[size_t(y * kW + x)] = {uint8_t(10 * x + 1), uint8_t(10 * y + 2), 200, 255};
        engine_.backgroundColour = 0x04030201;  // kUntouched
        engine_.Prepare(kW, kH, source_.data(), output_.data());
    }

    // Raster index of the only output pixel written, or -1 for none.
    int WrittenIndex() const
    {
        int found = -1;
        for (int i = 0; i < kW * kH; ++i) {
            const TBgra32& p = output_[size_t(i)];
            if (p.b != kUntouched.b || p.g != kUntouched.g || p.r != kUntouched.r || p.a != kUntouched.a) {
                EXPECT_EQ(found, -1) << "more than one pixel written";
                found = i;
            }
        }
        return found;
    }

    std::vector<TBgra32> source_ = std::vector<TBgra32>(kW * kH);
    std::vector<TBgra32> output_ = std::vector<TBgra32>(kW * kH);
    TDeformEngine engine_;
};

}  // namespace

// Integral positions copy the source pixel byte for byte; destination row y
// counts from the top, so it is raster row height - 1 - y.
TEST_F(BicubicTransfer, IntegralPositionsCopyThePixelUpsideDown)
{
    const struct {
        float sx, sy, dx, dy;
        int rasterIndex;
    } cases[] = {
        {1, 1, 2, 0, 2 * kW + 2},
        {0, 0, 0, 0, 2 * kW + 0},  // the first pixel of the last row in memory
        {3, 2, 3, 2, 0 * kW + 3},
    };
    for (const auto& c : cases) {
        SetUp();
        engine_.TransferBicubic(c.sx, c.sy, c.dx, c.dy);
        ASSERT_EQ(WrittenIndex(), c.rasterIndex) << c.sx << "," << c.sy;
        const TBgra32 got = output_[size_t(c.rasterIndex)];
        const TBgra32 want = source_[size_t(c.sy) * kW + size_t(c.sx)];
        EXPECT_EQ((std::array<uint8_t, 4>{got.b, got.g, got.r, got.a}), (std::array<uint8_t, 4>{want.b, want.g, want.r, want.a}));
    }
}

TEST_F(BicubicTransfer, PositionsOffTheRastersAreClampedOrDropped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        float sx, sy, dx, dy;
        int rasterIndex;  // -1: nothing written
    } cases[] = {
        {"source x -0.4 is sampled", -0.4f, 1, 1, 1, 1 * kW + 1},
        {"source x -1.2 is dropped", -1.2f, 1, 1, 1, -1},
        {"source y -1.2 is dropped", 1, -1.2f, 1, 1, -1},
        {"destination x -1.3 goes to column 0", 1, 1, -1.3f, 1, 1 * kW + 0},
        {"destination x -1.6 is dropped", 1, 1, -1.6f, 1, -1},
        {"destination y -1.6 is dropped", 1, 1, 1, -1.6f, -1},
        {"destination right of the raster", 1, 1, kW + 3, 1, 1 * kW + kW - 1},
        {"destination below the last row", 1, 1, 1, kH + 5, 0 * kW + 1},
        {"source not a number", nan, 1, 1, 1, -1},
        {"destination not a number", 1, 1, nan, 1, -1},
        {"source too large for 32 bits", 1e20f, 1, 1, 1, -1},
        {"destination too large for 32 bits", 1, 1, 1, -1e20f, -1},
    };
    for (const auto& c : cases) {
        SetUp();
        engine_.TransferBicubic(c.sx, c.sy, c.dx, c.dy);
        EXPECT_EQ(WrittenIndex(), c.rasterIndex) << c.name;
    }
}

// Beyond the far edges the last column and row are read; at the last
// column the neighbour offsets are (-1, 0, 0, 0).
TEST_F(BicubicTransfer, FarEdgesReadTheLastColumnAndRow)
{
    engine_.TransferBicubic(10, 7, 0, 0);
    EXPECT_EQ(output_[2 * kW].b, 31);
    EXPECT_EQ(output_[2 * kW].g, 22);

    SetUp();
    // k(1.5) = -0.125, k(0.5) = 0.625: -0.125 * 21 + (0.625 + 0.625 - 0.125) * 31 = 32.25
    engine_.TransferBicubic(3.5f, 0, 0, 0);
    EXPECT_EQ(output_[2 * kW].b, 32);
}

TEST(BicubicKernel, InterpolatesEachByteAndClampsTheLobes)
{
    const struct {
        const char* name;
        std::array<uint8_t, 4> row;  // one byte position of four neighbours
        float x;
        uint8_t expected;
    } cases[] = {
        {"half way", {0, 0, 255, 255}, 1.5f, 127},
        {"quarter way", {10, 20, 30, 40}, 1.25f, 23},  // -1.40625 + 17.8125 + 8.90625 - 1.875
        {"negative lobe clamps to 0", {255, 0, 0, 0}, 1.5f, 0},
        {"overshoot clamps to 255", {0, 255, 255, 0}, 1.5f, 255},
    };
    for (const auto& c : cases) {
        // The tested byte goes into red of an opaque picture; blue carries a
        // constant to show that byte positions do not mix.
        std::vector<TBgra32> source(4);
        for (int i = 0; i < 4; ++i)
            source[size_t(i)] = {77, 0, c.row[size_t(i)], 255};
        std::vector<TBgra32> output(4);
        TDeformEngine engine;
        engine.Prepare(4, 1, source.data(), output.data());
        engine.TransferBicubic(c.x, 0, 0, 0);
        EXPECT_EQ(output[0].r, c.expected) << c.name;
        EXPECT_EQ(output[0].b, 77) << c.name;
        EXPECT_EQ(output[0].a, 255) << c.name;
    }
}

// The float weights sum to 1 only nearly: an opaque flat area must still
// come out as exactly its colour with alpha 255, at every fraction.
TEST(BicubicKernel, FlatOpaqueAreasKeepTheirBytes)
{
    const TBgra32 colour{255, 1, 200, 255};
    std::vector<TBgra32> source(6 * 6, colour);
    std::vector<TBgra32> output(6 * 6);
    TDeformEngine engine;
    engine.Prepare(6, 6, source.data(), output.data());
    for (int i = 0; i < 4000; ++i) {
        const float x = 1.0f + float(i % 61) / 61.0f + float(i) * 1e-5f;
        const float y = 1.0f + float(i / 61) / 67.0f + float(i) * 3e-6f;
        engine.TransferBicubic(x, y, 0, 0);
        const TBgra32 p = output[size_t(5 * 6)];
        ASSERT_TRUE(p.b == 255 && p.g == 1 && p.r == 200 && p.a == 255)
            << x << "," << y << ": " << int(p.b) << " " << int(p.g) << " " << int(p.r) << " " << int(p.a);
    }
}

// Where the picture has transparency the colour is interpolated
// premultiplied: a visible edge keeps its own colour whatever the fully
// transparent pixels beside it hold, and alpha still falls off.
TEST(BicubicKernel, HiddenColourNeverShows)
{
    const struct {
        const char* name;
        float x;
        TBgra32 expected;
    } cases[] = {
        {"on the visible column", 1.0f, {10, 20, 200, 255}},
        {"half way to the transparent one", 1.5f, {10, 20, 200, 127}},  // alpha 255 * (-0.125 + 0.625)
        {"on the transparent column", 2.0f, {0, 0, 0, 0}},
    };
    for (const TBgra32 hidden : {TBgra32{0, 0, 0, 0}, TBgra32{255, 255, 255, 0}, TBgra32{0, 250, 9, 0}}) {
        // Two visible columns, then two transparent ones of the hidden colour.
        std::vector<TBgra32> source = {{10, 20, 200, 255}, {10, 20, 200, 255}, hidden, hidden};
        std::vector<TBgra32> output(4);
        TDeformEngine engine;
        engine.Prepare(4, 1, source.data(), output.data());
        for (const auto& c : cases) {
            engine.TransferBicubic(c.x, 0, 0, 0);
            const TBgra32 p = output[0];
            EXPECT_TRUE(p.b == c.expected.b && p.g == c.expected.g && p.r == c.expected.r && p.a == c.expected.a)
                << c.name << ": " << int(p.b) << " " << int(p.g) << " " << int(p.r) << " " << int(p.a);
        }
    }
}

TEST_F(BicubicTransfer, AlphaIsWrittenOnlyAtFourBytesPerPixel)
{
    engine_.bytesPerPixel = 3;
    engine_.TransferBicubic(1, 1, 0, 2);
    EXPECT_EQ(output_[0].b, 11);
    EXPECT_EQ(output_[0].r, 200);
    EXPECT_EQ(output_[0].a, kUntouched.a);
}
