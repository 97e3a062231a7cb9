// Traced outlines people draw that are not star-shaped about their centre:
// each compiles into a shape that passes the hard checks, or is refused
// with a reason that says where. Meshes are coarser than the default and
// the level count is capped, so a refusal stays quick under the sanitizers.
// The other outlines of tests/hard (horseshoe, letter S) are measured with
// Plivet/compile_table.py on a release build.
#include "CentreChoice.h"
#include "CompileRefusal.h"
#include "HoleCount.h"
#include "ShapeCompiler.h"
#include "shapefiles/ShapeHoles.h"
#include "shapefiles/ShapeWriter.h"
#include "shapefiles/WpolyReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

TCompileOptions QuickOptions()
{
    TCompileOptions options;
    options.checks.softScores = false;
    options.mesh.boundarySpacing = 3.0;
    options.mesh.interiorSpacing = 16.0;
    options.levels.maxLevels = 40;
    options.refineRounds = 1;
    return options;
}

struct TReadOutline {
    TVec2 centre;
    TPolygon outline;
};

TReadOutline ReadOutline(const std::string& path)
{
    TWpoly wpoly;
    const TStatus read = ReadWpolyFile(path, wpoly);
    EXPECT_TRUE(read) << read.detail;
    TReadOutline r{{wpoly.centre.x, wpoly.centre.y}, {}};
    for (const TWpolyPoint& p : wpoly.outline)
        r.outline.push_back({p.x, p.y});
    return r;
}

// Compiles the outline `name` of tests/hard.
TCompileResult CompileHardOutline(const std::string& name, const TCompileOptions& options)
{
    const TReadOutline r = ReadOutline(std::string(PLIVET_HARD_OUTLINES) + "/" + name + ".wpoly");
    return CompileShape(r.centre, r.outline, options);
}

// Compiles the .wpoly `path` of tests/hard as `plivet compile` does (but
// for the soft scores): with masks where the rays need them.
TCompileResult CompileWpolyAsPlivetDoes(const std::string& path)
{
    TWpoly wpoly;
    const TStatus read = ReadWpolyFile(std::string(PLIVET_HARD_OUTLINES) + "/" + path, wpoly);
    EXPECT_TRUE(read) << read.detail;
    TCompileOptions options;
    options.checks.softScores = false;
    return CompileWpoly(wpoly, options);
}

std::string TestNameOf(std::string name)
{
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

}  // namespace

class HardOutline : public testing::TestWithParam<std::string> {};

TEST_P(HardOutline, PassesTheHardChecksOrIsRefusedWithWhere)
{
    const TReadOutline outline = ReadOutline(std::string(PLIVET_HARD_OUTLINES) + "/" + GetParam() + ".wpoly");
    const TCompileResult r = CompileShape(outline.centre, outline.outline, QuickOptions());
    // Points repeated where arcs meet, or the first repeated at the end, are
    // cleaned: never a reason to refuse.
    EXPECT_EQ(r.status.detail.find("crosses or touches itself"), std::string::npos) << r.status.detail;
    EXPECT_EQ(r.status.detail.find("not a simple closed curve"), std::string::npos) << r.status.detail;
    if (r.status.ok()) {
        EXPECT_TRUE(r.report.Passed()) << FormatCheckReport(r.report);
        EXPECT_FALSE(r.bytes.empty());
    } else {
        std::printf("%s: %s\n", GetParam().c_str(), r.status.detail.c_str());
        EXPECT_TRUE(r.bytes.empty());
        // Where, in the user's words: none of the compiler's own terms.
        const size_t near = r.status.detail.find("near (");
        ASSERT_NE(near, std::string::npos) << r.status.detail;
        // A place on the shape, not a stand-in such as (0, 0).
        double x = 0.0, y = 0.0;
        ASSERT_EQ(std::sscanf(r.status.detail.c_str() + near, "near (%lf, %lf)", &x, &y), 2) << r.status.detail;
        EXPECT_LT(DistanceToPolygon(outline.outline, {x, y}), 60.0) << r.status.detail;
        for (const char* term : {"level", "spoke", "band", "P0"})
            EXPECT_EQ(r.status.detail.find(term), std::string::npos) << r.status.detail;
    }
}

INSTANTIATE_TEST_SUITE_P(Traced, HardOutline,
                         testing::Values("crescent-repeated-points", "mushroom-repeated-points", "hand"),
                         [](const auto& info) { return TestNameOf(info.param); });

// Sharp inward corners (where the key's bit meets its shaft, under the
// vase's flared lip): these must compile, with the compiler's own options.
class SharpCorneredOutline : public testing::TestWithParam<std::string> {};

TEST_P(SharpCorneredOutline, CompilesAndPassesTheHardChecks)
{
    TCompileOptions options;
    options.checks.softScores = false;
    const TCompileResult r = CompileHardOutline(GetParam(), options);
    ASSERT_TRUE(r.status.ok()) << r.status.detail;
    EXPECT_TRUE(r.report.Passed()) << FormatCheckReport(r.report);
}

INSTANTIATE_TEST_SUITE_P(Traced, SharpCorneredOutline, testing::Values("key", "flared-vase"),
                         [](const auto& info) { return TestNameOf(info.param); });

// The key's plans that follow its outline squeeze the picture into its
// shaft; with the gaps of its bit masked it spreads within the targets. As
// `plivet compile` makes it from the drawing, with the drawing's centre.
TEST(HardOutlines, TheKeyMasksItsBitToSpreadThePictureEvenly)
{
    const TCompileResult r = CompileWpolyAsPlivetDoes("key.wpoly");
    ASSERT_TRUE(r.status.ok()) << r.status.detail;
    EXPECT_EQ(SpreadPenalty(r.report), 0.0) << FormatCheckReport(r.report);
    std::vector<std::vector<TPointF>> masks;
    ASSERT_TRUE(ReadShapeHoles(r.bytes, masks));
    EXPECT_FALSE(masks.empty());
    EXPECT_EQ(r.notes.size(), 1u);
}

// A blocky E with its centre on the spine: its arm tips lie ten times as
// far from the centre as the spine does, and levels the same share along
// every ray squeezed the spine's part of the picture by the centre to
// under a tenth of its even area (area log2 p1 -3.64).
TEST(HardOutlines, TheEsSpineIsNotSqueezedByTheCentre)
{
    const TCompileResult r = CompileWpolyAsPlivetDoes("../blocky/letter-e.wpoly");
    ASSERT_TRUE(r.status.ok()) << r.status.detail;
    EXPECT_EQ(SpreadPenalty(r.report), 0.0) << FormatCheckReport(r.report);
}

// Sharp corners, notches, a cusp, the digit 3 whose far ends lie far from
// its deepest point, and outlines whose long arms the engine's sweep alone
// left with holes (a block U, a blocky m, a note): with the centre as given,
// or as the compiler chooses it, each compiles, and every pixel inside gets
// a sample in pictures of other sizes and angles than the compiler checks.
struct THoleFreeCase {
    const char* path;  // from tests/outline-set
    bool chooseCentre;
};

class HoleFreeOutline : public testing::TestWithParam<THoleFreeCase> {};

TEST_P(HoleFreeOutline, CompilesWithoutHolesAtAnySizeOrAngle)
{
    TReadOutline r = ReadOutline(std::string(PLIVET_OUTLINE_SET) + "/" + GetParam().path);
    if (GetParam().chooseCentre) {
        ASSERT_TRUE(ChooseCentre(r.outline, r.centre));
    }
    TCompileOptions options;
    options.checks.softScores = false;
    const TCompileResult result = CompileShape(r.centre, r.outline, options);
    ASSERT_TRUE(result.status.ok()) << result.status.detail;
    for (int size : {150, 700, 1500})
        for (int angle : {17, 137}) {
            THoleCount count;
            ASSERT_TRUE(CountShapeHoles(result.bytes, size, angle, count));
            EXPECT_EQ(count.holes, 0u) << size << " px, " << angle << " deg: " << count.worstCluster
                                       << " together near (" << count.worst.x << ", " << count.worst.y << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(Set, HoleFreeOutline,
                         testing::Values(THoleFreeCase{"synthetic/cusp-heart.wpoly", false},
                                         THoleFreeCase{"synthetic/notch-20deg.wpoly", false},
                                         THoleFreeCase{"synthetic/aeroplane.wpoly", false},
                                         THoleFreeCase{"sans/digit-3.wpoly", true},
                                         THoleFreeCase{"sans/upper-u.wpoly", false},
                                         THoleFreeCase{"../blocky/letter-m.wpoly", false},
                                         THoleFreeCase{"synthetic/note.wpoly", false}),
                         [](const auto& info) {
                             std::string name = info.param.path;
                             name = name.substr(name.rfind("../") == 0 ? 3 : 0);
                             std::replace(name.begin(), name.end(), '/', '_');
                             return TestNameOf(name.substr(0, name.find('.')));
                         });

namespace {

// A disc of radius 200 whose rim ring has radius 160: the ring of pixels
// between gets no sample.
std::vector<uint8_t> RingsShortOfTheirOutline()
{
    auto circle = [](double radius, double cx, double cy) {
        std::vector<TShapeContent::TPoint> ring;
        for (int i = 0; i < 128; ++i) {
            const double a = 2.0 * M_PI * i / 128;
            ring.push_back({cx + radius * std::cos(a), cy - radius * std::sin(a)});
        }
        return ring;
    };
    TShapeContent shape;
    shape.centreX = 300;
    shape.centreY = 300;
    shape.outline = circle(200, 300, 300);
    shape.assist = {circle(80, 0, 0), circle(40, 0, 0), circle(0.02, 0, 0)};
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(EncodeShape(shape, bytes));
    return bytes;
}

}  // namespace

// A shape whose assist rings stop short of its outline: the hole check
// fails it, and the refusal names a place between.
TEST(HoleCheck, AShapeThatLeavesHolesIsRefusedNamingWhere)
{
    const std::vector<uint8_t> bytes = RingsShortOfTheirOutline();
    TCheckOptions options;
    options.softScores = false;
    const TCheckReport report = CheckShapeBytes(bytes, options);
    ASSERT_EQ(report.failures.size(), 1u) << FormatCheckReport(report);
    EXPECT_GT(report.holes, 0u);
    const double away = std::hypot(report.holesAt.x - 300.0, report.holesAt.y - 300.0);
    EXPECT_GT(away, 155.0);
    EXPECT_LT(away, 201.0);
    const TStatus refusal = RefuseFailedChecks(report);
    EXPECT_NE(refusal.detail.find("too far from the centre"), std::string::npos) << refusal.detail;

    options.holes = false;
    EXPECT_TRUE(CheckShapeBytes(bytes, options).Passed());
}

// The compiler names the spread of the best shape it has: one no more even
// is failed without the costly checks, and never passes unchecked.
TEST(HoleCheck, AShapeNoMoreEvenThanTheBestHadFailsUnchecked)
{
    const std::vector<uint8_t> bytes = RingsShortOfTheirOutline();
    TCheckOptions options;
    options.softScores = false;
    const double penalty = SpreadPenalty(CheckShapeBytes(bytes, options));
    options.rivalPenalty = penalty;
    const TCheckReport outdone = CheckShapeBytes(bytes, options);
    EXPECT_FALSE(outdone.Passed());
    EXPECT_EQ(outdone.holes, 0u);  // not counted
    options.rivalPenalty = penalty + 0.01;
    EXPECT_GT(CheckShapeBytes(bytes, options).holes, 0u);
}
