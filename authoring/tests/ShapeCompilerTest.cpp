#include "ShapeCompiler.h"

#include "shapefiles/AssistReader.h"
#include "shapefiles/OutlineReader.h"
#include "TestOutlines.h"
#include "shapefiles/WpolyReader.h"
#include "shapefiles/WpolyWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Turns the soft scores off and leaves the other options at their defaults, so tests that judge
// only hard results share one setting.
TCompileOptions HardChecksOnly()
{
    TCompileOptions options;
    options.checks.softScores = false;
    return options;
}

}  // namespace

// An empty fixture: it only carries the outline's name as the parameter, and the test looks the
// outline up by that name.
class MustPass : public testing::TestWithParam<std::string> {};

TEST_P(MustPass, CompilesAndPassesEveryHardCheck)
{
    const TTestOutline t = TestOutlineNamed(GetParam());
    const TCompileResult r = CompileShape(t.centre, t.outline, HardChecksOnly());
    ASSERT_TRUE(r.status.ok()) << t.name << ": " << r.status.detail;
    EXPECT_TRUE(r.report.Passed()) << FormatCheckReport(r.report);
    // These limits are stated here as well as in Passed(), so loosening the checks' own thresholds
    // would not let a deeper fold or a wider innermost ring through.
    EXPECT_LE(r.report.deepestFoldPx, 0.5);
    EXPECT_EQ(r.report.pointsOutside, 0u);
    EXPECT_LE(r.report.innermostRadiusAssist, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MustPass,
                         testing::Values("circle", "ellipse", "star", "heart", "vase", "crescent", "horseshoe", "dumbbell",
                                         "square horseshoe", "block E"),
                         [](const auto& info) {
                             // Test names may not contain spaces, so "block E" is registered as
                             // "block_E"; the parameter itself keeps its space, which the lookup
                             // needs.
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// Outlines whose warp squeezed the picture into thin bands, or turned its
// spokes back and forth: straight spokes grazing the heart's dip and the
// crescent's inner arc, the disc's shrunk circles drawing back from the
// vase's foot and neck long before its middle.
class SpreadsEvenly : public testing::TestWithParam<std::string> {};

TEST_P(SpreadsEvenly, MeetsTheSpreadTargets)
{
    const TTestOutline t = TestOutlineNamed(GetParam());
    const TCompileResult r = CompileShape(t.centre, t.outline, HardChecksOnly());
    ASSERT_TRUE(r.status.ok()) << r.status.detail;
    // The comparison is exact: even a tiny penalty fails, so each outline has to meet the targets
    // in full.
    EXPECT_EQ(SpreadPenalty(r.report), 0.0) << FormatCheckReport(r.report);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SpreadsEvenly, testing::Values("heart", "crescent", "vase"));

// Straight spokes that spread a picture evenly are kept: two levels, the
// smallest file.
TEST(ShapeCompiler, KeepsStraightSpokesThatSpreadEvenly)
{
    const TTestOutline t = TestOutlineNamed("ellipse");
    const TCompileResult r = CompileShape(t.centre, t.outline, HardChecksOnly());
    ASSERT_TRUE(r.status.ok()) << r.status.detail;
    EXPECT_EQ(r.report.levelCount, 2);
}

// Hard outlines either give a shape that passes, or a reason and no bytes.
TEST(ShapeCompiler, HardOutlinesPassOrAreRefusedWithAReason)
{
    const std::vector<TTestOutline> outlines = HardOutlines();
    // Either outcome is allowed here, so a coarser mesh and fewer levels keep
    // the refusals quick without changing what is checked.
    TCompileOptions options = HardChecksOnly();
    options.mesh.boundarySpacing = 3.0;
    options.mesh.interiorSpacing = 16.0;
    options.levels.maxLevels = 40;
    options.refineRounds = 1;
    for (const TTestOutline& t : outlines) {
        const TCompileResult r = CompileShape(t.centre, t.outline, options);
        std::printf("%s: %s\n", t.name.c_str(), r.status.ok() ? "passes" : r.status.detail.c_str());
        if (r.status.ok()) {
            EXPECT_TRUE(r.report.Passed()) << t.name;
            EXPECT_FALSE(r.bytes.empty()) << t.name;
        } else {
            EXPECT_FALSE(r.status.detail.empty()) << t.name;
            EXPECT_TRUE(r.bytes.empty()) << t.name;
        }
    }
}

TEST(ShapeCompiler, SameInputGivesTheSameBytes)
{
    const TTestOutline t = TestOutlineNamed("dumbbell");
    const TCompileResult first = CompileShape(t.centre, t.outline, HardChecksOnly());
    const TCompileResult second = CompileShape(t.centre, t.outline, HardChecksOnly());
    ASSERT_TRUE(first.status.ok()) << first.status.detail;
    // Byte equality leaves no room for anything that varies between runs, such as a time stamp or
    // an unseeded random choice.
    EXPECT_EQ(first.bytes, second.bytes);
}

// A traced outline may start anywhere and run either way; the shape may not
// depend on that.
TEST(ShapeCompiler, NormalisesStartAndDirection)
{
    const TTestOutline t = TestOutlineNamed("ellipse");
    TPolygon turned = t.outline;
    std::reverse(turned.begin(), turned.end());
    // With the ellipse's 700 points the shift is 233, so after the reversal the list starts at
    // original point 466, far from the rightmost point where the plain outline starts.
    std::rotate(turned.begin(), turned.begin() + std::ptrdiff_t(turned.size() / 3), turned.end());
    const TCompileResult plain = CompileShape(t.centre, t.outline, HardChecksOnly());
    const TCompileResult normalised = CompileShape(t.centre, turned, HardChecksOnly());
    ASSERT_TRUE(plain.status.ok()) << plain.status.detail;
    ASSERT_TRUE(normalised.status.ok()) << normalised.status.detail;
    EXPECT_EQ(plain.bytes, normalised.bytes);

    std::vector<std::vector<TPointF>> rings;
    ASSERT_TRUE(ReadAssistPoints(normalised.bytes, rings));
    // The first ring is P0. Its first point must lie on the ray going right from the origin,
    // whichever point the input began with.
    const std::vector<TPointF>& p0 = rings.front();
    EXPECT_GT(p0[0].x, 0.0f);
    EXPECT_NEAR(p0[0].y, 0.0f, 1e-4f);
    // Shoelace sum with y growing downwards: (1, 0), (0, -1), (-1, 0) runs right, up, left and
    // gives -1 - 1 + 0 = -2, so a negative sum means the wanted direction.
    double twiceArea = 0.0;
    for (size_t i = 0; i < p0.size(); ++i)
        twiceArea += double(p0[i].x) * p0[(i + 1) % p0.size()].y - double(p0[(i + 1) % p0.size()].x) * p0[i].y;
    EXPECT_LT(twiceArea, 0.0) << "P0 must run right, up, left on screen";

    TShapeEntry entry;
    ASSERT_TRUE(ReadShapeOutline(normalised.bytes, entry));
    EXPECT_EQ(entry.centreX, float(t.centre.x));
    // The outline section is not relative to the centre as P0 is, so its first y is compared with
    // centreY instead of 0.
    EXPECT_NEAR(entry.outline[0].y, entry.centreY, 1e-3f) << "the outline section starts where P0 does";
}

TEST(ShapeCompiler, RefusesABadOutlineWithItsReason)
{
    // The two diagonals cross at (300, 300). The centre passed below lies outside both filled
    // triangles too, yet the reason must name the crossing, so a complaint about the centre alone
    // would fail here.
    const TPolygon bowTie{{100, 100}, {500, 500}, {500, 100}, {100, 500}};
    const TCompileResult r = CompileShape({300, 200}, bowTie);
    EXPECT_FALSE(r.status.ok());
    EXPECT_NE(r.status.detail.find("crosses"), std::string::npos) << r.status.detail;
    EXPECT_TRUE(r.bytes.empty());
}

// A curve that crosses itself stays crossed whatever is filled or wherever
// the centre goes: refused at once, with no plan tried.
TEST(ShapeCompiler, RefusesAWpolyCrossingItselfWithoutTryingPlans)
{
    TWpoly wpoly;
    wpoly.centre = {300, 200};
    for (TVec2 p : TPolygon{{100, 100}, {500, 500}, {500, 100}, {100, 500}})
        wpoly.outline.push_back({p.x, p.y});
    TCompileOptions options = HardChecksOnly();
    int steps = 0;
    options.onStep = [&](const char*) { ++steps; };
    const TCompileResult r = CompileWpoly(wpoly, options);
    EXPECT_FALSE(r.status.ok());
    EXPECT_NE(r.status.detail.find("crosses"), std::string::npos) << r.status.detail;
    EXPECT_EQ(steps, 0);
}

TEST(ShapeCompiler, CompilesAWpolyFileIntoAWshpFile)
{
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("plivet_compile_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const TTestOutline t = TestOutlineNamed("ellipse");
    std::vector<TWpolyPoint> vertices;
    for (TVec2 p : t.outline)
        vertices.push_back({p.x, p.y});
    ASSERT_TRUE(WriteWpoly(dir / "e.wpoly", {t.centre.x, t.centre.y}, vertices));

    const TCompileResult r = CompileWpolyFile(dir / "e.wpoly", dir / "e.wshp", HardChecksOnly());
    ASSERT_TRUE(r.status.ok()) << r.status.detail;
    std::ifstream in(dir / "e.wshp", std::ios::binary);
    // The extra parentheses round the first iterator are needed: without them the line would
    // declare a function instead of a vector.
    const std::vector<uint8_t> onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(onDisk, r.bytes);

    // A broken input writes nothing.
    std::ofstream(dir / "bad.wpoly", std::ios::binary) << "short";
    // The temporary stream above closes at the end of its statement, so the five bytes are on disk
    // before the compiler opens the file.
    const TCompileResult bad = CompileWpolyFile(dir / "bad.wpoly", dir / "bad.wshp", HardChecksOnly());
    EXPECT_FALSE(bad.status.ok());
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.wshp"));
    std::filesystem::remove_all(dir);
}
