// Warps an asymmetric picture into compiled shapes with the engine and
// checks what a user sees: a compiled non-star-shaped outline, and a drawing
// taken the whole way through tracing, compiling and warping.
#include "ShapeCompiler.h"
#include "TracedShapeCompile.h"
#include "testsupport/TestDrawing.h"

#include "shapefiles/AssistReader.h"
#include "engine/DeformRun.h"
#include "shapefiles/OutlineReader.h"
#include "PolygonLocator.h"
#include "TestOutlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <unistd.h>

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

// Design points that must show each quadrant of the picture as shown.
struct TQuadrantProbes {
    TVec2 upperRight, upperLeft, lowerLeft, lowerRight;
};

// Warps the quadrant picture into the shape of `bytes` and checks that the
// inside of the outline is filled (the middle included), the outside keeps
// the background, and the picture is upright and not mirrored.
void ExpectFillsUprightAndNotMirrored(const std::vector<uint8_t>& bytes, const TQuadrantProbes& probes)
{
    TDeformEngine engine;
    TShapeEntry entry;
    ASSERT_TRUE(ReadShapeOutline(bytes, entry));
    ASSERT_TRUE(ReadAssistPolylines(bytes, engine.assistPolylines));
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
    auto at = [&](TVec2 design) {
        const int x = int(design.x * kSize / 600.0);
        const int fromTop = int(design.y * kSize / 600.0);
        return output[size_t(kSize - 1 - fromTop) * kSize + size_t(x)];
    };
    TPolygon outline;
    for (TPointF p : entry.outline)
        outline.push_back({p.x, p.y});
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
    EXPECT_NE(at({entry.centreX, entry.centreY}).a, 0) << "hole in the middle";

    EXPECT_TRUE(Same(at(probes.upperRight), QuadrantColour(true, true)));
    EXPECT_TRUE(Same(at(probes.upperLeft), QuadrantColour(false, true)));
    EXPECT_TRUE(Same(at(probes.lowerLeft), QuadrantColour(false, false)));
    EXPECT_TRUE(Same(at(probes.lowerRight), QuadrantColour(true, false)));
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(EndToEndWarp, FillsTheOutlineUprightAndNotMirrored)
{
    const TTestOutline t = TestOutlineNamed("dumbbell");
    TCompileOptions options;
    options.checks.softScores = false;
    const TCompileResult compiled = CompileShape(t.centre, t.outline, options);
    ASSERT_TRUE(compiled.status.ok()) << compiled.status.detail;
    ExpectFillsUprightAndNotMirrored(compiled.bytes, {{450, 230}, {150, 230}, {150, 370}, {450, 370}});
}

// A drawing of a heart through the batch trace with the compile hook, then warped.
TEST(EndToEndWarp, ADrawingTracedAndCompiledFillsItsOutline)
{
    const auto dir = std::filesystem::temp_directory_path() / ("plivet_e2e_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    TTestDrawing drawing;
    std::vector<std::pair<int32_t, int32_t>> corners;
    for (int i = 0; i < 160; ++i) {
        const double a = 2 * std::numbers::pi * i / 160;
        const double x = 16 * std::pow(std::sin(a), 3);
        const double y = 13 * std::cos(a) - 5 * std::cos(2 * a) - 2 * std::cos(3 * a) - std::cos(4 * a);
        corners.push_back({int32_t(std::lround(300 + 16 * x)), int32_t(std::lround(285 - 16 * y))});
    }
    drawing.Polygon(corners);
    drawing.Block(300, 300, 5);
    ASSERT_TRUE(drawing.SaveBmp(dir / "Heart.bmp"));

    std::vector<std::string> messages;
    TBatchEnvironment environment;
    environment.show = [&](const TBatchMessage& m) { messages.push_back(m.text); };
    environment.seeds = CountingSeeds(1);
    environment.afterWrite = [](const TTracedDrawing& traced) { return CompileTracedOutline(traced); };
    TOutlineDoc doc;
    TDirScanner scanner;
    ASSERT_TRUE(GenerateWpolyFiles(dir, doc, scanner, environment)) << (messages.empty() ? "" : messages.back());
    ASSERT_TRUE(std::filesystem::exists(dir / "heart.wshp"));
    ExpectFillsUprightAndNotMirrored(ReadBytes(dir / "heart.wshp"), {{380, 220}, {220, 220}, {250, 360}, {350, 360}});
    std::filesystem::remove_all(dir);
}

// A shape that fails its checks stops the batch run, naming the drawing.
TEST(EndToEndWarp, AnOutlineThatMakesNoShapeStopsTheTrace)
{
    const auto dir = std::filesystem::temp_directory_path() / ("plivet_e2e_bad_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    TTestDrawing drawing;
    drawing.Circle(300, 300, 200);
    drawing.Block(300, 300, 5);
    ASSERT_TRUE(drawing.SaveBmp(dir / "round.bmp"));

    std::vector<std::string> messages;
    TBatchEnvironment environment;
    environment.show = [&](const TBatchMessage& m) { messages.push_back(m.text); };
    environment.seeds = CountingSeeds(1);
    TCompileOptions impossible;
    impossible.checks.softScores = false;
    impossible.checks.tinyRingAssist = 1e-9;  // no ring can be this small
    environment.afterWrite = [&](const TTracedDrawing& traced) { return CompileTracedOutline(traced, impossible); };
    TOutlineDoc doc;
    TDirScanner scanner;
    EXPECT_FALSE(GenerateWpolyFiles(dir, doc, scanner, environment));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find((dir / "round.bmp").string()), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("cannot be made into a shape"), std::string::npos) << messages[0];
    EXPECT_FALSE(std::filesystem::exists(dir / "round.wshp"));
    std::filesystem::remove_all(dir);
}
