#include "CentreChoice.h"

#include "OutlinePreparation.h"
#include "TestOutlines.h"

#include <gtest/gtest.h>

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
