// Traced outlines people draw that are not star-shaped about their centre:
// each compiles into a shape that passes the hard checks, or is refused
// with a reason that says where. Meshes are coarser than the default and
// the level count is capped, so a refusal stays quick under the sanitizers.
// The other outlines of tests/hard (horseshoe, letter S) are measured with
// Plivet/compile_table.py on a release build.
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

// Compiles the outline `name` of tests/hard.
TCompileResult CompileHardOutline(const std::string& name, const TCompileOptions& options)
{
    TWpoly wpoly;
    const TStatus read = ReadWpolyFile(std::string(PLIVET_HARD_OUTLINES) + "/" + name + ".wpoly", wpoly);
    EXPECT_TRUE(read) << read.detail;
    TPolygon outline;
    for (const TWpolyPoint& p : wpoly.outline)
        outline.push_back({p.x, p.y});
    return CompileShape({wpoly.centre.x, wpoly.centre.y}, outline, options);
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
