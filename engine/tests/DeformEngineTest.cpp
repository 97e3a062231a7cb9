#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "DeformRun.h"
#include "dirscan/DirScanner.h"
#include "shapefiles/ShapeLibraryLoader.h"
#include "shapefiles/ShapeWriter.h"
#include "testsupport/TempDir.h"

namespace {

using TPoint = TShapeContent::TPoint;

std::vector<TPoint> Square(double half)
{
    return {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
}

// A shape file whose first assist polyline is a square of the given half
// side; registered in the engine's library under `name`.
void AddShape(TDeformEngine& engine, const TTempDir& dir, const std::string& name, double half)
{
    TShapeContent content;
    content.centreX = 300;
    content.centreY = 300;
    content.outline = {{0, 0}, {600, 0}, {0, 600}};
    content.assist = {Square(half), Square(half / 10)};
    ASSERT_TRUE(WriteShapeFile(dir / (name + ".wshp"), content));
    TShapeEntry entry;
    entry.path = dir / (name + ".wshp");
    entry.name = name;
    entry.folder = dir.path().string();
    entry.centreX = 300;
    entry.centreY = 300;
    entry.outline = {{0, 0}, {600, 0}, {0, 600}};
    engine.shapes.push_back(entry);
}

std::array<uint8_t, 4> Bytes(const uint8_t* p) { return {p[0], p[1], p[2], p[3]}; }

constexpr std::array<uint8_t, 4> kBlue{0xFF, 0x00, 0x00, 0xFF};
constexpr std::array<uint8_t, 4> kWhite{0xFF, 0xFF, 0xFF, 0xFF};

}  // namespace

TEST(SelectShape, ReadsOnlyWhenAnotherValidShapeIsPicked)
{
    TTempDir dir;
    TDeformEngine engine;
    EXPECT_EQ(engine.SelectShape(0), 0);  // empty library
    AddShape(engine, dir, "square", 10);
    AddShape(engine, dir, "叶子 leaf", 20);

    EXPECT_EQ(engine.SelectShape(2), 2);
    EXPECT_EQ(engine.SelectShape(-1), 2);
    EXPECT_EQ(engine.selected, -1);

    EXPECT_EQ(engine.SelectShape(1), 1);
    EXPECT_EQ(engine.selected, 1);
    ASSERT_EQ(engine.assistPolylines.size(), 2u);
    EXPECT_EQ(engine.assistPolylines[0].segments[0].x0, -20.0f);

    // The current index is not read again: gone from disk, still current.
    std::filesystem::remove(dir / "叶子 leaf.wshp");
    EXPECT_EQ(engine.SelectShape(1), 2);
    EXPECT_EQ(engine.selected, 1);

    // A failed read changes nothing and says why.
    std::filesystem::remove(dir / "square.wshp");
    EXPECT_EQ(engine.SelectShape(0), 0);
    EXPECT_EQ(engine.selected, 1);
    EXPECT_EQ(engine.assistPolylines[0].segments[0].x0, -20.0f);
    EXPECT_NE(engine.LastLoadStatus().detail.find("cannot open"), std::string::npos);
}

// The file is read again by the path the loader found, not one rebuilt
// from the entry's name.
TEST(SelectShape, ReadsAShapeWhoseNameAndEndingHaveCapitals)
{
    TTempDir dir;
    TShapeContent content;
    content.outline = {{0, 0}, {600, 0}, {0, 600}};
    content.assist = {Square(10)};
    ASSERT_TRUE(WriteShapeFile(dir / "Heart.WSHP", content));
    TDeformEngine engine;
    TDirScanner scanner;
    ASSERT_EQ(LoadShapeLibrary(scanner, dir.path(), engine.shapes).outcome, ELibraryLoad::kLoaded);
    ASSERT_EQ(engine.shapes.size(), 1u);
    EXPECT_EQ(engine.shapes[0].name, "Heart");
    EXPECT_EQ(engine.SelectShape(0), 1) << engine.LastLoadStatus().detail;
    EXPECT_EQ(engine.assistPolylines.size(), 1u);
}

TEST(Prepare, FillsTheOutputWithTheBackgroundEitherWay)
{
    TTempDir dir;
    std::vector<TBgra32> source(6), output(6);
    TDeformEngine engine;
    EXPECT_EQ(engine.Prepare(3, 2, source.data(), output.data()), 0);
    EXPECT_EQ(engine.bytesPerPixel, 4);
    for (const TBgra32& p : output)
        EXPECT_EQ((std::array<uint8_t, 4>{p.b, p.g, p.r, p.a}), (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0x00}));

    AddShape(engine, dir, "s", 10);
    EXPECT_EQ(engine.Prepare(3, 2, source.data(), output.data()), 0);  // in the library, not selected
    ASSERT_EQ(engine.SelectShape(0), 1);
    engine.backgroundColour = 0x80112233;
    EXPECT_EQ(engine.Prepare(3, 2, source.data(), output.data()), 1);
    for (const TBgra32& p : output)
        EXPECT_EQ((std::array<uint8_t, 4>{p.b, p.g, p.r, p.a}), (std::array<uint8_t, 4>{0x33, 0x22, 0x11, 0x80}));
}

// Triangle (0,0) (600,0) (0,600) draws lines joining pixels (0,0), (50,0)
// and (0,50), clipped, top row first, in blue on opaque white.
TEST(DrawThumbnail, DrawsTheOutlineTopRowFirst)
{
    TDeformEngine engine;
    engine.CreateThumbnailCanvas();
    TShapeEntry triangle;
    triangle.outline = {{0, 0}, {600, 0}, {0, 600}};
    engine.shapes = {triangle};
    std::vector<uint8_t> thumb(50 * 50 * 4, 0);
    ASSERT_EQ(engine.DrawThumbnail(thumb.data(), 0), 1);
    auto at = [&](int x, int y) { return Bytes(&thumb[size_t((y * 50 + x) * 4)]); };

    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(at(i, 0), kBlue) << "top edge " << i;
        EXPECT_EQ(at(0, i), kBlue) << "left edge " << i;
        EXPECT_EQ(at(50 - i < 50 ? 50 - i : 49, i), kBlue) << "diagonal " << i;
    }
    EXPECT_EQ(at(10, 10), kWhite);
    EXPECT_EQ(at(40, 40), kWhite);
    EXPECT_EQ(at(49, 49), kWhite);
    for (size_t i = 3; i < thumb.size(); i += 4)
        ASSERT_EQ(thumb[i], 0xFF);
}

TEST(DrawThumbnail, RefusesWithoutDestinationCanvasOrShapes)
{
    std::vector<uint8_t> thumb(50 * 50 * 4, 7);
    TDeformEngine engine;
    TShapeEntry dot;
    dot.outline = {{300, 300}};
    engine.shapes = {dot};
    EXPECT_EQ(engine.DrawThumbnail(thumb.data(), 0), 0);  // no canvas yet
    engine.CreateThumbnailCanvas();
    EXPECT_EQ(engine.DrawThumbnail(nullptr, 0), 0);
    engine.shapes.clear();
    EXPECT_EQ(engine.DrawThumbnail(thumb.data(), 0), 0);
    for (uint8_t b : thumb)
        ASSERT_EQ(b, 7);
}

// Indices wrap around the library, negative ones from the end; lines that
// run far off the canvas (or to no number at all) are clipped, not walked.
TEST(DrawThumbnail, WrapsIndicesAndClipsWildLines)
{
    TDeformEngine engine;
    engine.CreateThumbnailCanvas();
    TShapeEntry empty;
    TShapeEntry wild;
    wild.outline = {{300, 300}, {1e30f, -1e30f}, {std::nanf(""), 5}};
    engine.shapes = {empty, wild};
    std::vector<uint8_t> thumb(50 * 50 * 4, 0);
    for (int32_t index : {-1, 1, 3}) {
        ASSERT_EQ(engine.DrawThumbnail(thumb.data(), index), 1);
        EXPECT_EQ(Bytes(&thumb[size_t((25 * 50 + 25) * 4)]), kBlue) << index;
    }
    ASSERT_EQ(engine.DrawThumbnail(thumb.data(), -2), 1);
    EXPECT_EQ(Bytes(&thumb[size_t((25 * 50 + 25) * 4)]), kWhite);
}

TEST(GenerateAssistPolyline_Dis, RebuildsOnlyWhenTheKeyChanges)
{
    TTempDir dir;
    TDeformEngine engine;
    AddShape(engine, dir, "a", 10);
    AddShape(engine, dir, "b", 20);
    std::vector<TBgra32> pixels(300 * 300);
    auto run = [&](int32_t w, int32_t h, TSpokeSet& set) {
        engine.Prepare(w, h, pixels.data(), pixels.data());
        engine.GenerateAssistPolyline_Dis(set);
    };
    auto mark = [](TSpokeSet& set) { set.spokes.front().param = -1.0f; };
    auto rebuilt = [](const TSpokeSet& set) { return set.spokes.front().param == 0.0f; };

    // No shape ever selected: key shape -1, rebuilt every time (from nothing).
    run(300, 300, engine.fullSet);
    EXPECT_TRUE(engine.fullSet.spokes.empty());
    EXPECT_EQ(engine.fullSet.key.shape, -1);

    ASSERT_EQ(engine.SelectShape(0), 1);
    run(300, 300, engine.fullSet);
    EXPECT_NEAR(engine.fullSet.scaledAssist[0].length, 80.0f, 1e-3);  // scale 300 / 300
    mark(engine.fullSet);
    run(300, 300, engine.fullSet);
    EXPECT_FALSE(rebuilt(engine.fullSet));
    run(300, 150, engine.fullSet);
    EXPECT_TRUE(rebuilt(engine.fullSet));
    EXPECT_NEAR(engine.fullSet.scaledAssist[0].length, 80.0f, 1e-3);  // M = max(W, H)

    // The sets are independent; another shape rebuilds both.
    run(100, 50, engine.previewSet);
    EXPECT_NEAR(engine.previewSet.scaledAssist[0].length, 80.0f / 3.0f, 1e-3);
    mark(engine.fullSet);
    mark(engine.previewSet);
    ASSERT_EQ(engine.SelectShape(1), 1);
    run(300, 150, engine.fullSet);
    run(100, 50, engine.previewSet);
    EXPECT_TRUE(rebuilt(engine.fullSet));
    EXPECT_TRUE(rebuilt(engine.previewSet));
    EXPECT_NEAR(engine.fullSet.scaledAssist[0].length, 160.0f, 1e-3);
}

TEST(RunDeformation, MapsOnlyWithAssistPolylines)
{
    TTempDir dir;
    std::vector<TBgra32> source(40 * 30, TBgra32{10, 20, 30, 255});
    std::vector<TBgra32> output(40 * 30);
    TDeformEngine engine;
    engine.backgroundColour = 0;

    TDeformRunResult result = RunDeformation(engine, engine.previewSet, 40, 30, source.data(), output.data());
    EXPECT_EQ(result.prepared, 0);
    EXPECT_FALSE(result.mapped);
    EXPECT_EQ(result.status.detail, "the shape has no assist polylines to map along");
    for (const TBgra32& p : output)
        ASSERT_EQ(p.r, 0);

    AddShape(engine, dir, "s", 100);
    ASSERT_EQ(engine.SelectShape(0), 1);
    result = RunDeformation(engine, engine.previewSet, 40, 30, source.data(), output.data());
    EXPECT_EQ(result.prepared, 1);
    EXPECT_TRUE(result.mapped);
    EXPECT_GE(result.generateMs, 0);
    EXPECT_EQ(output[size_t(15 * 40 + 20)].r, 30);
}

// A hostile shape whose spoke set would need billions of segments is
// refused: nothing is left to map with, and the output keeps the background.
TEST(RunDeformation, RefusesAnOversizedSpokeSet)
{
    std::vector<TBgra32> source(64 * 64, TBgra32{10, 20, 30, 255});
    std::vector<TBgra32> output(64 * 64);
    TDeformEngine engine;
    engine.backgroundColour = 0;
    TPolyline huge;
    huge.segments = {{-1e7f, 0, 1e7f, 0, 0, 0}, {1e7f, 0, -1e7f, 0, 0, 0}};
    engine.assistPolylines = {huge, huge};
    const TDeformRunResult result = RunDeformation(engine, engine.fullSet, 64, 64, source.data(), output.data());
    EXPECT_FALSE(result.mapped);
    EXPECT_EQ(result.status.detail.find("assist polylines"), std::string::npos);
    EXPECT_TRUE(engine.fullSet.scaledAssist.empty());
    EXPECT_TRUE(engine.fullSet.spokes.empty());
    for (const TBgra32& p : output)
        ASSERT_EQ(p.r, 0);
}

// A hostile shape file whose first assist ring is very long: refused before
// any spoke is built, with a reason that says the budget is the cause, and
// the same for every picture size the product opens.
TEST(RunDeformation, RefusesAShapeFileWithAVeryLongFirstRing)
{
    TTempDir dir;
    TDeformEngine engine;
    // A first ring zigzagging a hundred times across 800 units: 80000 units long.
    TShapeContent content;
    content.centreX = 300;
    content.centreY = 300;
    content.outline = {{0, 0}, {600, 0}, {0, 600}};
    std::vector<TPoint> zigzag;
    for (int i = 0; i < 100; ++i)
        zigzag.push_back({-50.0 + i, i % 2 == 0 ? -400.0 : 400.0});
    content.assist = {zigzag, Square(1)};
    ASSERT_TRUE(WriteShapeFile(dir / "long.wshp", content));
    TShapeEntry entry;
    entry.name = "long";
    entry.folder = dir.path().string();
    entry.path = dir / "long.wshp";
    engine.shapes.push_back(entry);
    ASSERT_EQ(engine.SelectShape(0), 1);
    for (int32_t side : {20000, TDeformEngine::kMaxMapSide}) {
        const TDeformRunResult result = RunDeformation(engine, engine.fullSet, side, side, nullptr, nullptr);
        EXPECT_EQ(result.prepared, 1);
        EXPECT_FALSE(result.mapped);
        EXPECT_NE(result.status.detail.find("more than the 256 MiB allowed"), std::string::npos) << result.status.detail;
        EXPECT_TRUE(engine.fullSet.spokes.empty());
    }
    // The same shape on the 100-pixel preview is fine.
    std::vector<TBgra32> source(100 * 100), output(100 * 100);
    EXPECT_TRUE(RunDeformation(engine, engine.previewSet, 100, 100, source.data(), output.data()).mapped);
}
