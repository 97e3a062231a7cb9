// Traced outlines people draw that are not star-shaped about their centre:
// each compiles into a shape that passes the hard checks, or is refused
// with a reason that says where. Meshes are coarser than the default and
// the level count is capped, so a refusal stays quick under the sanitizers.
// The other outlines of tests/hard (horseshoe, letter S) are measured with
// Plivet/compile_table.py on a release build.
#include "CentreChoice.h"
#include "HoleCount.h"
#include "ShapeCompiler.h"
#include "shapefiles/WpolyReader.h"

#include <gtest/gtest.h>

#include <algorithm>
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

std::string TestNameOf(std::string name)
{
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

}  // namespace

class HardOutline : public testing::TestWithParam<std::string> {};

TEST_P(HardOutline, PassesTheHardChecksOrIsRefusedWithWhere)
{
    const TCompileResult r = CompileHardOutline(GetParam(), QuickOptions());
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
        EXPECT_NE(r.status.detail.find("near ("), std::string::npos) << r.status.detail;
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

// Sharp corners, notches, a cusp, and the letter U whose arms its deepest
// point cannot reach without gaps: with the centre as given, or as the
// compiler chooses it, each compiles and every pixel inside gets a sample at
// small and large sizes and at several angles, but for lone pinholes where
// the engine's rays skip spokes (ShapeChecks.cpp).
struct THoleFreeCase {
    const char* path;  // in tests/outline-set
    bool chooseCentre;
};

class HoleFreeOutline : public testing::TestWithParam<THoleFreeCase> {};

TEST_P(HoleFreeOutline, CompilesWithoutGapsAtAnySizeOrAngle)
{
    TReadOutline r = ReadOutline(std::string(PLIVET_OUTLINE_SET) + "/" + GetParam().path);
    if (GetParam().chooseCentre) {
        ASSERT_TRUE(ChooseCentre(r.outline, r.centre));
    }
    TCompileOptions options;
    options.checks.softScores = false;
    const TCompileResult result = CompileShape(r.centre, r.outline, options);
    ASSERT_TRUE(result.status.ok()) << result.status.detail;
    for (int size : {100, 1000})
        for (int angle : {0, 137}) {
            THoleCount count;
            ASSERT_TRUE(CountShapeHoles(result.bytes, size, angle, count));
            EXPECT_TRUE(count.holes == 0 || (count.spokesUnused > 0 && count.worstCluster <= 3))
                << size << " px, " << angle << " deg: " << count.holes << " holes, " << count.worstCluster
                << " together near (" << count.worst.x << ", " << count.worst.y << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(Set, HoleFreeOutline,
                         testing::Values(THoleFreeCase{"synthetic/cusp-heart.wpoly", false},
                                         THoleFreeCase{"synthetic/notch-20deg.wpoly", false},
                                         THoleFreeCase{"synthetic/aeroplane.wpoly", false},
                                         THoleFreeCase{"sans/upper-u.wpoly", true}),
                         [](const auto& info) {
                             std::string name = info.param.path;
                             name = name.substr(name.find('/') + 1);
                             return TestNameOf(name.substr(0, name.find('.')));
                         });

// The letter U with its centre halfway up the left arm: the right arm's top is
// too far along the inside for the engine's samples, whatever the plan.
TEST(HoleFreeOutline, AFarPartIsRefusedNamingWhereAndWhatToDo)
{
    const TReadOutline r = ReadOutline(std::string(PLIVET_OUTLINE_SET) + "/sans/upper-u.wpoly");
    TCompileOptions options;
    options.checks.softScores = false;
    const TCompileResult result = CompileShape(r.centre, r.outline, options);
    ASSERT_FALSE(result.status.ok());
    EXPECT_TRUE(result.bytes.empty());
    EXPECT_NE(result.status.detail.find("too far from the centre"), std::string::npos) << result.status.detail;
    EXPECT_NE(result.status.detail.find("near (4"), std::string::npos) << result.status.detail;  // the right arm
}
