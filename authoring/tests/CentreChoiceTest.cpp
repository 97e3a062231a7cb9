#include "CentreChoice.h"

#include "OutlinePreparation.h"
#include "TestOutlines.h"
#include "shapefiles/WpolyReader.h"

#include <gtest/gtest.h>

#include <string>

TEST(CentreChoice, DeepestPointOfARectangleIsItsMiddle)
{
    const TPolygon rectangle{{100, 200}, {500, 200}, {500, 400}, {100, 400}};
    const TVec2 p = DeepestPoint(rectangle, 0.01);
    EXPECT_NEAR(p.y, 300.0, 0.05);
    EXPECT_NEAR(DistanceToPolygon(rectangle, p), 100.0, 0.01);  // any point on the middle line
}

// Every outline the compiler must take gets a centre it accepts, well inside.
TEST(CentreChoice, ChosenCentresAreAcceptedByTheCompiler)
{
    for (const char* name : {"circle", "crescent", "horseshoe", "dumbbell", "block E", "narrow neck"}) {
        const TTestOutline t = TestOutlineNamed(name);
        TVec2 centre;
        ASSERT_TRUE(ChooseCentre(t.outline, centre)) << name;
        TPreparedOutline prepared;
        EXPECT_TRUE(PrepareOutline(centre, t.outline, prepared)) << name;
        EXPECT_GE(DistanceToPolygon(t.outline, centre), 10.0) << name;
    }
}

TEST(CentreChoice, RefusesAnOutlineWithNoInside)
{
    TVec2 centre;
    EXPECT_FALSE(ChooseCentre({{100, 100}, {500, 100}, {300, 100.001}}, centre));
    EXPECT_FALSE(ChooseCentre({{100, 100}, {500, 100}}, centre));
}

// The shortest ways from end to end of a zigzag hug its inward corners: a
// centre of the very shortest reach sits beside the corner between the
// middle strokes, where every spoke has to turn round it. The one chosen
// keeps clear of it; the stricter choice is offered second.
TEST(CentreChoice, CentreOfAZigzagKeepsClearOfItsInwardCorners)
{
    TWpoly w;
    ASSERT_TRUE(ReadWpolyFile(std::string(PLIVET_OUTLINE_SET) + "/sans/upper-w.wpoly", w));
    TPolygon outline;
    for (const TWpolyPoint& p : w.outline)
        outline.push_back({p.x, p.y});
    std::vector<TVec2> centres;
    ASSERT_TRUE(ChooseCentres(outline, centres));
    ASSERT_EQ(centres.size(), 2u);
    // The strokes are about 90 units wide; the corner's neighbour lay 18
    // units from the edge.
    EXPECT_GT(DistanceToPolygon(outline, centres[0]), 35.0);
    EXPECT_LT(DistanceToPolygon(outline, centres[1]), DistanceToPolygon(outline, centres[0]));
}
