#include "LevelPlanner.h"

#include "SegmentGrid.h"

#include <gtest/gtest.h>

namespace {

TPolygon Rectangle(TVec2 centre, double halfWidth, double halfHeight)
{
    // Runs right, up, left on screen like every level.
    return {{centre.x + halfWidth, centre.y + halfHeight},
            {centre.x + halfWidth, centre.y - halfHeight},
            {centre.x - halfWidth, centre.y - halfHeight},
            {centre.x - halfWidth, centre.y + halfHeight}};
}

}  // namespace

// The last level before the ring may be a sliver through the centre, far
// thinner than the ring's radius: the ring must still fit inside it.
TEST(TinyRing, StaysInsideLevelsOfEveryThickness)
{
    const TVec2 centre{300, 300};
    const TLevelOptions options;
    for (double halfHeight : {5.0, 0.05, 0.003}) {
        const TPolygon level = Rectangle(centre, 0.05, halfHeight);
        const TPolygon ring = TinyRing(level, centre, options);
        SCOPED_TRACE(halfHeight);
        ASSERT_GE(ring.size(), 3u);
        EXPECT_TRUE(ClosedCurveIsSimple(ring));
        EXPECT_FALSE(ClosedCurvesTouch(level, ring));
        EXPECT_TRUE(PointInPolygon(level, ring[0]));
        EXPECT_TRUE(PointInPolygon(ring, centre));
        for (TVec2 p : ring)
            EXPECT_LE(Distance(p, centre), options.ringRadius + 1e-12);
    }
}

TEST(ClosedCurvesTouch, CountsCurvesCloserThanTheGapAsTouching)
{
    const TVec2 centre{300, 300};
    const TPolygon outer = Rectangle(centre, 10, 10);
    const TPolygon inner = Rectangle(centre, 9.999, 9.999);
    EXPECT_FALSE(ClosedCurvesTouch(outer, inner));
    EXPECT_TRUE(ClosedCurvesTouch(outer, inner, 0.002));
    EXPECT_FALSE(ClosedCurvesTouch(outer, Rectangle(centre, 9.99, 9.99), 0.002));
}
