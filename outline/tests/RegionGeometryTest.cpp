// The geometry under the outline finder: edge lines of a field by marching
// squares, exact distances, and sorting edge lines into pieces and holes.
#include "DistanceField.h"
#include "MaskTracer.h"
#include "RegionPieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A field from rows of text: '#' is 1, '+' is 0.6, '.' is 0.
TField FieldOf(const std::vector<std::string>& rows)
{
    TField field(int32_t(rows[0].size()), int32_t(rows.size()));
    for (int32_t y = 0; y < field.height(); ++y)
        for (int32_t x = 0; x < field.width(); ++x) {
            const char c = rows[size_t(y)][size_t(x)];
            field.at(x, y) = c == '#' ? 1.0f : c == '+' ? 0.6f : 0.0f;
        }
    return field;
}

TEST(MaskTracer, EdgesKeepTheRegionOnTheirRightAndJoinDiagonalsByTheCellMiddle)
{
    const struct {
        const char* name;
        std::vector<std::string> rows;
        std::vector<int> signs;  // of the edge lines' areas, largest first
    } cases[] = {
        {"one sample", {"#"}, {+1}},
        {"block", {"##", "##"}, {+1}},
        // The outer edge runs clockwise, the hole's edge the other way.
        {"ring", {"###", "#.#", "###"}, {+1, -1}},
        // Diagonal samples: the cell's middle (0.5) is in, so they join.
        {"diagonal joined", {"#.", ".#"}, {+1}},
        // A weaker pair leaves the middle out: two separate diamonds.
        {"diagonal apart", {"+.", ".+"}, {+1, +1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> areas;
        for (const TContour& contour : TraceFieldOutlines(FieldOf(c.rows), 0.5f))
            areas.push_back(ContourArea(contour));
        std::sort(areas.begin(), areas.end(), [](double a, double b) { return a > b; });
        ASSERT_EQ(areas.size(), c.signs.size());
        for (size_t i = 0; i < areas.size(); ++i)
            EXPECT_GT(areas[i] * c.signs[i], 0.0) << "edge line " << i;
    }
}

TEST(MaskTracer, CrossingsFallWhereTheFieldMeetsTheLevel)
{
    // A ramp across x: 0 at x = 0 rising by 0.25 a sample; the level 0.6 lies
    // at x = 2.4 on every row.
    TField ramp(6, 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 6; ++x)
            ramp.at(x, y) = 0.25f * float(x);
    const std::vector<TContour> contours = TraceFieldOutlines(ramp, 0.6f);
    ASSERT_EQ(contours.size(), 1u);
    int onRamp = 0;
    for (const TOutlinePoint& p : contours[0])
        if (p.y >= 0.0 && p.y <= 2.0 && p.x < 4.0) {
            EXPECT_NEAR(p.x, 2.4, 1e-6);
            ++onRamp;
        }
    EXPECT_EQ(onRamp, 3);
}

TEST(DistanceField, MatchesTheDistanceToTheNearestSetPixel)
{
    TMask mask(23, 17);
    uint32_t seed = 7;
    for (size_t i = 0; i < mask.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        mask[i] = (seed >> 16) % 19 == 0 ? 1 : 0;
    }
    const TField d = DistanceToSet(mask);
    for (int32_t y = 0; y < mask.height(); ++y)
        for (int32_t x = 0; x < mask.width(); ++x) {
            double best = 1e30;
            for (int32_t v = 0; v < mask.height(); ++v)
                for (int32_t u = 0; u < mask.width(); ++u)
                    if (mask.at(u, v))
                        best = std::min(best, std::hypot(double(u - x), double(v - y)));
            EXPECT_NEAR(d.at(x, y), best, 1e-4) << x << ", " << y;
        }
}

TEST(RegionPieces, HolesGoWithTheirPieceAndIslandsStandApart)
{
    // A ring with an island in its hole, and a small block beside it.
    const TField field = FieldOf({
        "...........",
        ".#######...",
        ".#.....#.#.",
        ".#.###.#...",
        ".#.###.#...",
        ".#.....#...",
        ".#######...",
        "...........",
    });
    const std::vector<TRegionPiece> pieces = GroupRegionPieces(TraceFieldOutlines(field, 0.5f));
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].holes.size(), 1u);  // the ring, largest
    EXPECT_FALSE(pieces[0].inHole);
    EXPECT_TRUE(pieces[1].inHole);  // the island
    EXPECT_TRUE(pieces[1].holes.empty());
    EXPECT_FALSE(pieces[2].inHole);  // the lone sample
    EXPECT_GT(pieces[0].area, pieces[1].area);
}

}  // namespace
