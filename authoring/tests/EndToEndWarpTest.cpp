// Warps an asymmetric picture into a compiled non-star-shaped shape with
// the engine and checks what a user sees.
#include "ShapeCompiler.h"

#include "AssistReader.h"
#include "DeformRun.h"
#include "OutlineReader.h"
#include "PolygonLocator.h"
#include "TestOutlines.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int kSize = 240;
constexpr uint32_t kBackground = 0x00FFFFFF;

// Quadrants of the picture as shown (row 0 of the raster is the bottom).
TBgra32 QuadrantColour(bool right, bool top)
{
    if (top)
        return right ? TBgra32{0, 200, 0, 255} : TBgra32{0, 0, 200, 255};  // green | red
    return right ? TBgra32{0, 200, 200, 255} : TBgra32{200, 0, 0, 255};    // yellow | blue
}

// Bicubic sampling inside a flat quadrant may round a step off.
bool Same(TBgra32 a, TBgra32 b)
{
    return std::abs(a.b - b.b) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.r - b.r) <= 4 && std::abs(a.a - b.a) <= 4;
}

}  // namespace

TEST(EndToEndWarp, FillsTheOutlineUprightAndNotMirrored)
{
    const TTestOutline t = TestOutlineNamed("dumbbell");
    TCompileOptions options;
    options.checks.softScores = false;
    const TCompileResult compiled = CompileShape(t.centre, t.outline, options);
    ASSERT_TRUE(compiled.ok) << compiled.reason;

    TDeformEngine engine;
    TShapeEntry entry;
    ASSERT_TRUE(ReadShapeOutline(compiled.bytes, entry));
    ASSERT_TRUE(ReadAssistPolylines(compiled.bytes, engine.assistPolylines));
    engine.shapes.push_back(entry);
    engine.selected = 0;
    engine.backgroundColour = kBackground;

    std::vector<TBgra32> source(size_t(kSize) * kSize), output(size_t(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            source[size_t(y) * kSize + size_t(x)] = QuadrantColour(x >= kSize / 2, y >= kSize / 2);
    const TDeformRunResult run = RunDeformation(engine, engine.fullSet, kSize, kSize, source.data(), output.data());
    ASSERT_TRUE(run.mapped);

    // Output row 0 is the bottom; shape y runs down from the top.
    auto at = [&](double designX, double designY) {
        const int x = int(designX * kSize / 600.0);
        const int fromTop = int(designY * kSize / 600.0);
        return output[size_t(kSize - 1 - fromTop) * kSize + size_t(x)];
    };
    const TPolygon& outline = t.outline;
    const TPolygonLocator locator(outline);
    const double pixel = 600.0 / kSize;
    int unfilled = 0, spilled = 0;
    for (int fromTop = 0; fromTop < kSize; ++fromTop) {
        for (int x = 0; x < kSize; ++x) {
            const TVec2 p{x * pixel, fromTop * pixel};
            const bool background = output[size_t(kSize - 1 - fromTop) * kSize + size_t(x)].a == 0;
            const double margin = DistanceToPolygon(outline, p);
            if (margin < 2.0 * pixel)
                continue;  // the rim pixels may go either way
            if (locator.Inside(p) && background)
                ++unfilled;
            if (!locator.Inside(p) && !background)
                ++spilled;
        }
    }
    EXPECT_EQ(unfilled, 0) << "pixels inside the outline kept the background (a hole)";
    EXPECT_EQ(spilled, 0) << "pixels outside the outline were painted";
    EXPECT_NE(at(t.centre.x, t.centre.y).a, 0) << "hole in the middle";

    // Upper right of the shape shows the picture's upper right, and so on.
    EXPECT_TRUE(Same(at(450, 230), QuadrantColour(true, true)));
    EXPECT_TRUE(Same(at(150, 230), QuadrantColour(false, true)));
    EXPECT_TRUE(Same(at(150, 370), QuadrantColour(false, false)));
    EXPECT_TRUE(Same(at(450, 370), QuadrantColour(true, false)));
}
